#pragma once

#include <string>

class QWidget;

namespace captrix {

// Why a file may not be written at `path`: a document window of the
// program other than `saving` (null: any) holds that file, and would later
// save over it or show what is no longer there; or a command under way
// writes that file itself once the saves it asks for are done (see
// ClaimedFile). The sentence names the file that window shows, or what the
// command writes there. Empty when nothing holds it.
std::string HeldFileRefusal(const QWidget* saving, const std::string& path);

// A file that a command writes once the documents it saves first are
// saved, as Save session writes the session file after each region and
// collection: while the claim lives, a save dialog refuses that file as it
// refuses one a window holds, so that no document is saved there only to
// be written over. Claims nest; each ends with its scope. User-interface
// thread only.
class ClaimedFile {
 public:
  // `what` names what is written to `path`, as the refusal begins ("The
  // session being saved").
  ClaimedFile(std::string path, std::string what);
  ~ClaimedFile();
  ClaimedFile(const ClaimedFile&) = delete;
  ClaimedFile& operator=(const ClaimedFile&) = delete;

  // Why a claim alive refuses `path`; empty when none claims it.
  static std::string Refusal(const std::string& path);
  // Whether a claim is alive: the save dialogs then name the document
  // they ask about, as several are asked in turn.
  static bool Any() { return innermost_ != nullptr; }

 private:
  std::string path_;
  std::string what_;
  const ClaimedFile* outer_;             // the claim made before this one, or null
  static const ClaimedFile* innermost_;  // the claim made last, which links to the others
};

}  // namespace captrix
