// LibNotice.h - the notice text of a library folder that both library browsers show beside the
// folder tree: the lines of the folder's "ad.txt" and a "更多..." link to its longer notice page.
#pragma once

#include <string>

struct LibNotice {
  std::string text;       // the HTML text the hidden notice controls keep
  std::string moreTarget; // the longer notice document ("ad.mht", "ad.htm", "ad.html"); empty: none
  std::string file;       // the page written in the temporary folder
  bool written = false;   // false: the page could not be written (reason in `error`)
  std::string error;
};

// Builds the notice of `folder` and writes it whole as `fileName` ("tmpAd.htm" for the construction
// browser, "tmpAd2.htm" for the material browser) in the temporary folder, named for removal when
// the host ends. Each "ad.txt" line (code page 936) is escaped and its addresses linked; a missing
// "ad.txt" gives no lines.
LibNotice BuildLibNotice(const std::string& folder, const std::string& fileName);
