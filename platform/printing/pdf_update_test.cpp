/*
 * Builds small PDFs in memory, extends them through viewerCopiesUpdate and lets qpdf judge the
 * result, so a wrong offset or a broken catalog fails in an independent reader. pdfOf lays out the
 * objects, sourceOf exposes the bytes by parts, and catalogAsQpdfReads writes the extended file to
 * disk and follows its trailer to the catalog. The second test covers inputs that must yield an
 * empty update.
 */
#include "platform/printing/pdf_update.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/printing/testing/pdf_inspect.h"

namespace tavro::printing {
namespace {

// A PDF of numbered objects with a classic cross-reference table.
std::string pdfOf(const std::vector<std::string>& objects) {
  // Object numbers come from position, and the trailer names 1 as /Root and 3 as /Info, so the
  // catalog must be first and the information dictionary third.
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t at : offsets) {
    char entry[32];
    // An entry must be exactly 20 bytes, because readers find an entry by multiplying its index.
    // The first object, right after the nine-byte header, gets 0000000009.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// The /Lang string holds an escaped parenthesis and a >>, so a scan that ignores string syntax
// would end the catalog too early.
const std::vector<std::string> kObjects = {
    "<< /Type /Catalog /Pages 2 0 R /Names << /Dests << >> >> /Lang (en \\) >>) >>",
    "<< /Type /Pages /Kids [4 0 R] /Count 1 >>",
    "<< /Title (t) >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>"};

PdfSource sourceOf(const std::string& pdf) {
  // The lambda refers to the caller's string, which must outlive the PdfSource. substr throws for
  // an offset past the end, hence the test first.
  return {pdf.size(), [&pdf](std::uint64_t offset, std::size_t length) {
            return offset < pdf.size() ? pdf.substr(offset, length) : std::string();
          }};
}

std::string catalogAsQpdfReads(const std::string& pdf, int* checked) {
  inspect::ScratchDir dir;
  const std::string path = dir.path() + "/u.pdf";
  std::ofstream(path, std::ios::binary) << pdf;
  int status = -1;
  inspect::run({"qpdf", "--check", path}, &status);
  *checked = status;
  const std::string trailer = inspect::run({"qpdf", "--show-object=trailer", path});
  const std::size_t root = trailer.find("/Root ");
  if (root == std::string::npos) return "";
  return inspect::run({"qpdf", "--show-object=" + std::to_string(std::atoi(trailer.c_str() + root + 6)), path});
}

TEST(PdfUpdate, ANewCatalogAsksForTheCopies) {
  const std::string base = pdfOf(kObjects);
  // An update after it that changes only the information: the catalog stays in the
  // older section, found through /Prev.
  std::string updated = base;
  const std::size_t info = updated.size();
  updated += "3 0 obj\n<< /Title (u) >>\nendobj\n";
  const std::size_t xref = updated.size();
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", info);
  // The section lists one object, number 3. The search for /Prev includes the newline because a
  // bare xref would match inside startxref; adding 1 steps past it to the table.
  updated += std::string("xref\n3 1\n") + entry + "trailer\n<< /Size 5 /Root 1 0 R /Info 3 0 R /Prev " +
             std::to_string(base.rfind("\nxref") + 1) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  for (const std::string& pdf : {base, updated}) {
    const std::string update = viewerCopiesUpdate(sourceOf(pdf), 2);
    ASSERT_FALSE(update.empty());
    int checked = -1;
    const std::string catalog = catalogAsQpdfReads(pdf + update, &checked);
    EXPECT_EQ(checked, 0) << pdf + update;
    EXPECT_NE(catalog.find("/ViewerPreferences << /NumCopies 2 >>"), std::string::npos) << catalog;
    EXPECT_NE(catalog.find("/Lang (en \\) >>)"), std::string::npos) << "the catalog keeps its entries: " << catalog;
    EXPECT_NE(catalog.find("/Version /1.7"), std::string::npos);
  }
}

TEST(PdfUpdate, WhatItCannotExtendStaysAsItIs) {
  std::vector<std::string> withPreferences = kObjects;
  withPreferences[0] = "<< /Type /Catalog /Pages 2 0 R /ViewerPreferences << /DisplayDocTitle true >> >>";
  const std::string good = pdfOf(kObjects);
  std::string farRoot = good;
  // Object 9 lies outside a table of 0 to 4. The replacement is as long as the text it replaces,
  // so nothing shifts.
  farRoot.replace(farRoot.find("/Root 1 0 R"), 11, "/Root 9 0 R");
  struct Case { const char* what; std::string pdf; int copies; } cases[] = {
      {"one copy", good, 1},
      {"viewer preferences of its own", pdfOf(withPreferences), 2},
      {"no startxref", good.substr(0, good.rfind("startxref")), 2},
      {"cut short", good.substr(0, good.size() / 2), 2},
      {"a cross-reference stream", "%PDF-1.5\n1 0 obj\n<< /Type /XRef >>\nstream\nendstream\nendobj\nstartxref\n9\n%%EOF\n", 2},
      {"a root past the table", farRoot, 2},
      {"empty", "", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(viewerCopiesUpdate(sourceOf(c.pdf), c.copies), "") << c.what;
}

}  // namespace
}  // namespace tavro::printing
