// Writes the help project of the program: the command and dialog reference
// pages made from the program's own tables, the hand-written pages beside
// them with their marks filled from those tables (FillHandPage), and the
// help project and collection project that the help generator builds the
// help collection from.
//
// Usage: captrix_help_pages OUTPUT_FOLDER PAGES_FOLDER COLLECTION_FOLDER
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/program/captrix_program.h"
#include "engine/core/class_records.h"
#include "engine/support/resource_strings.h"
#include "help/topics/help_topics.h"
#include "resources/string_table.h"
#include "shell/help/help_topic_ids.h"

namespace captrix {
namespace {

namespace fs = std::filesystem;

// A page written by hand, in the order of the contents, and the context id
// of the window it is the topic of (0: none).
struct HandPage {
  // The page's name in PAGES_FOLDER, where Run reads it, and in the output folder, where the
  // filled copy is written. The same name is its ref in the project.
  std::string_view file;
  std::string_view title;
  // Index words for the page. HelpProject writes each one as a keyword without a context id, after
  // the page's title.
  std::vector<std::string_view> keywords;
  unsigned topic = 0;
};

// Built once, on the first call. Run and both loops of HelpProject walk it in the same order, so
// the contents follow this list. Only the styles collections page has a topic, so it alone gains a
// keyword with a context id.
const std::vector<HandPage>& HandPages() {
  static const std::vector<HandPage> pages = {
      {"using_help.html", "Using help", {"help", "context help", "F1", "Shift+F1"}},
      {"main_window.html", "The main window", {"main window", "toolbars", "status line"}},
      {"region_window.html", "Region windows", {"region window", "zoom", "objects tree"}},
      {"making_a_title.html", "Making a title", {"title", "text box", "region"}},
      {"effects.html", "Effects and the effect list", {"effects", "effect list", "pass"}},
      {"colours_and_tools.html",
       "Colours and the tool windows",
       {"colour", "tool windows", "gradient", "lighting", "texture"}},
      {"styles_collections.html",
       "Styles collections",
       {"styles", "collection", "style"},
       kStylesCollectionTopic},
      {"batch_files.html", "Batch files", {"batch file", "command line"}},
      {"board.html", "The video board", {"board", "preview", "roll", "crawl", "YUV"}},
  };
  return pages;
}

// Replaces &, <, > and " with entities and keeps every other byte, so Fonts & "styles" becomes
// Fonts &amp; &quot;styles&quot;. Apostrophes stay as they are, which is enough for the
// double-quoted attributes written here.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Returns the whole file, byte for byte. The check looks at the input stream, which a failed open
// leaves failed, so a missing page throws with its path. An empty file reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) {
    throw std::runtime_error("cannot read " + path.string());
  }
  return text.str();
}

// Replaces any earlier file. Binary mode keeps each \n as one byte on every platform, and a failed
// flush throws with the path.
void Write(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// Escapes the title but inserts body as it is, so callers must pass finished HTML. Every page ends
// with a link back to index.html.
std::string Page(std::string_view title, const std::string& body) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Escaped(title) +
         "</title></head>\n<body>\n<h1>" + Escaped(title) + "</h1>\n" + body +
         "<p><a href=\"index.html\">Contents</a></p>\n</body></html>\n";
}

// Command id 57, for example, gives command_57.html. The same name serves as the page's path, its
// keyword ref and its contents ref.
std::string CommandFile(int id) {
  return "command_" + std::to_string(id) + ".html";
}

std::string DialogFile(int id) {
  return "dialog_" + std::to_string(id) + ".html";
}

// The final return gives an empty string for a value outside the four named kinds, so every path
// returns a value.
std::string KindText(DialogKind kind) {
  switch (kind) {
    case DialogKind::kDialog:
      return "Dialog";
    case DialogKind::kOptionPage:
      return "Page of the settings";
    case DialogKind::kToolWindow:
      return "Tool window";
    case DialogKind::kEffectDialog:
      return "Effect dialog";
  }
  return {};
}

// The paragraphs of a topic's text, parted by blank lines, as HTML.
std::string Paragraphs(std::string_view text) {
  // Splits on each "\n\n", so "A\n\nB" gives <p>A</p> and <p>B</p>. A trailing "\n\n" adds no
  // empty paragraph, but four newlines in a row make one, and a third newline stays at the start
  // of the next paragraph.
  std::string html;
  while (!text.empty()) {
    const std::size_t end = text.find("\n\n");
    html += "<p>" + Escaped(text.substr(0, end)) + "</p>\n";
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
  }
  return html;
}

// The first sentence of a topic's text, for the lists of topics.
std::string_view FirstSentence(std::string_view text) {
  // Cuts just after the first ". " (keeping the period) or just before the first newline,
  // whichever comes first; with neither, the whole text is kept. "Opens it. Then" gives "Opens
  // it.", and "Ends here.\n\nMore" gives "Ends here." because a period before a newline is not ".
  // ".
  const std::size_t end = text.find(". ");
  const std::size_t paragraph = text.find('\n');
  const std::size_t cut = std::min(end == std::string_view::npos ? text.size() : end + 1,
                                   paragraph == std::string_view::npos ? text.size() : paragraph);
  // The result is a view into the caller's text and lives only as long as that text.
  return text.substr(0, cut);
}

// One keyword of the index: its text, its context identifier (empty for
// none) and its page.
struct Keyword {
  std::string name;
  // Empty for the two list pages. HelpProject then leaves out the id attribute, and
  // CheckIdentifiersUnique skips the keyword.
  std::string id;
  std::string file;
};

// Filled by Run, then WriteCommands, then WriteDialogs, and read by CheckIdentifiersUnique and
// HelpProject. The files vector keeps that order in the <files> list.
struct Project {
  std::vector<std::string> files;
  std::vector<Keyword> keywords;
  // Ready-made <section> lines that HelpProject nests under the Commands and the Dialogs entries
  // of the contents.
  std::string command_sections;
  std::string dialog_sections;
};

// For each command topic, writes its page and records its file, a keyword carrying its context id,
// and a contents section. The list page commands.html comes last, with a keyword that has no id.
void WriteCommands(const fs::path& folder, Project& project) {
  std::string list =
      "<p>Every command of the menus, the toolbars and the keys. Shift+F1 and then a command "
      "opens its page.</p>\n<ul>\n";
  for (const CommandTopic& topic : CommandTopics()) {
    const std::string file = CommandFile(topic.id);
    std::string body = Paragraphs(topic.text);
    if (!topic.keys.empty()) {
      body += "<p>Keys:";
      for (std::size_t i = 0; i < topic.keys.size(); ++i) {
        // Keys {"Ctrl+N", "F2"} give Keys: <b>Ctrl+N</b>, <b>F2</b>. The std::string turns the
        // chain into string additions, since the two literals alone cannot be added.
        body += (i == 0 ? " " : ", ") + std::string("<b>") + Escaped(topic.keys[i]) + "</b>";
      }
      body += "</p>\n";
    }
    body += "<p><a href=\"commands.html\">All commands</a></p>\n";
    Write(folder / file, Page(topic.title, body));
    project.files.push_back(file);
    project.keywords.push_back({topic.title, HelpContextIdentifier(topic.id), file});
    project.command_sections +=
        "<section title=\"" + Escaped(topic.title) + "\" ref=\"" + file + "\"/>\n";
    list += "<li><a href=\"" + file + "\">" + Escaped(topic.title) +
            "</a>: " + Escaped(FirstSentence(topic.text)) + "</li>\n";
  }
  list += "</ul>\n";
  Write(folder / "commands.html", Page("Commands", list));
  project.files.push_back("commands.html");
  project.keywords.push_back({"commands", "", "commands.html"});
}

// The controls of a dialog's page, each with what it does.
std::string ControlList(const DialogTopic& topic) {
  // A dialog without controls gets no Controls heading at all.
  if (topic.controls.empty()) {
    return {};
  }
  std::string html = "<h2>Controls</h2>\n<ul>\n";
  for (const ControlTopic& control : topic.controls) {
    // A field's caption ends in its own colon, which the page's stands for.
    std::string words = WithoutMnemonics(control.words);
    // A caption that comes back as "Width:" shows as <b>Width</b>: followed by the control's text,
    // so the colon is not doubled.
    if (words.ends_with(':')) {
      words.pop_back();
    }
    html += "<li><b>" + Escaped(words) + "</b>: " + Escaped(control.text) + "</li>\n";
  }
  return html + "</ul>\n";
}

// Works as WriteCommands does, but the keyword name adds the kind, as in "Font (Dialog)" for a
// dialog captioned Font, while the page title and the contents keep the bare caption.
void WriteDialogs(const fs::path& folder, Project& project) {
  std::string list =
      "<p>Every dialog, tool window and page of the settings. Help in a dialog opens its "
      "page.</p>\n<ul>\n";
  for (const DialogTopic& topic : DialogTopics()) {
    const std::string file = DialogFile(topic.id);
    const std::string body = Paragraphs(topic.text) + ControlList(topic) +
                             "<p><a href=\"dialogs.html\">All dialogs and windows</a></p>\n";
    Write(folder / file, Page(topic.caption, body));
    const std::string name = topic.caption + " (" + KindText(topic.kind) + ")";
    project.files.push_back(file);
    project.keywords.push_back(
        {name, HelpContextIdentifier(static_cast<unsigned>(topic.id)), file});
    project.dialog_sections +=
        "<section title=\"" + Escaped(topic.caption) + "\" ref=\"" + file + "\"/>\n";
    list += "<li><a href=\"" + file + "\">" + Escaped(topic.caption) + "</a> (" +
            Escaped(KindText(topic.kind)) + ")</li>\n";
  }
  list += "</ul>\n";
  Write(folder / "dialogs.html", Page("Dialogs and windows", list));
  project.files.push_back("dialogs.html");
  project.keywords.push_back({"dialogs", "", "dialogs.html"});
}

// Skips empty ids and throws at the first id met a second time. Run calls this after every page is
// written but before captrix.qhp, so a clash stops the run before the project files are written.
void CheckIdentifiersUnique(const Project& project) {
  std::set<std::string> seen;
  for (const Keyword& keyword : project.keywords) {
    if (!keyword.id.empty() && !seen.insert(keyword.id).second) {
      throw std::runtime_error("two topics share the context id " + keyword.id);
    }
  }
}

// Builds the Qt Help project. Its contents tree is rooted at the contents page and holds the hand
// pages in order, then the Commands and Dialogs branches; after it come the keywords and every
// recorded file.
std::string HelpProject(const Project& project) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
      << "<namespace>" << kHelpNamespace << "</namespace>\n"
      << "<virtualFolder>" << kHelpVirtualFolder << "</virtualFolder>\n"
      << "<filterSection>\n<toc>\n<section title=\"Captrix Help\" ref=\"" << kHelpContentsPage
      << "\">\n";
  for (const HandPage& page : HandPages()) {
    out << "<section title=\"" << Escaped(page.title) << "\" ref=\"" << page.file << "\"/>\n";
  }
  out << "<section title=\"Commands\" ref=\"commands.html\">\n"
      << project.command_sections << "</section>\n"
      << "<section title=\"Dialogs and windows\" ref=\"dialogs.html\">\n"
      << project.dialog_sections << "</section>\n</section>\n</toc>\n<keywords>\n";
  // Hand pages' titles and words go in without ids. A page with a topic also appears among
  // project.keywords, so its title is listed twice, once with its context id.
  for (const HandPage& page : HandPages()) {
    out << "<keyword name=\"" << Escaped(page.title) << "\" ref=\"" << page.file << "\"/>\n";
    for (const std::string_view word : page.keywords) {
      out << "<keyword name=\"" << Escaped(word) << "\" ref=\"" << page.file << "\"/>\n";
    }
  }
  for (const Keyword& keyword : project.keywords) {
    out << "<keyword name=\"" << Escaped(keyword.name) << "\"";
    if (!keyword.id.empty()) {
      out << " id=\"" << keyword.id << "\"";
    }
    out << " ref=\"" << keyword.file << "\"/>\n";
  }
  out << "</keywords>\n<files>\n";
  // Only files recorded in project.files are listed here.
  for (const std::string& file : project.files) {
    out << "<file>" << file << "</file>\n";
  }
  out << "</files>\n</filterSection>\n</QtHelpProject>\n";
  return out.str();
}

// Builds Captrix.qch in COLLECTION_FOLDER from captrix.qhp, named bare because Run writes it
// beside this file, and registers it there. The path is escaped because it comes from the file
// system.
std::string CollectionProject(const fs::path& collection_folder) {
  const std::string compressed = (collection_folder / "Captrix.qch").string();
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<QHelpCollectionProject version=\"1.0\">\n<docFiles>\n<generate><file>"
         "<input>captrix.qhp</input><output>" +
         Escaped(compressed) + "</output></file></generate>\n<register><file>" +
         Escaped(compressed) + "</file></register>\n</docFiles>\n</QHelpCollectionProject>\n";
}

// The hand pages are recorded first, so the files list starts with them. The contents page is
// copied unchanged, not filled. A missing hand page throws from Read and stops the run before any
// later page is written.
void Run(const fs::path& folder, const fs::path& pages, const fs::path& collection_folder) {
  // Creates the folder and any parents, and does nothing when the folder already exists.
  fs::create_directories(folder);
  Project project;
  for (const HandPage& page : HandPages()) {
    Write(folder / page.file, FillHandPage(Read(pages / page.file)));
    project.files.emplace_back(page.file);
    if (page.topic != 0) {
      project.keywords.push_back(
          {std::string(page.title), HelpContextIdentifier(page.topic), std::string(page.file)});
    }
  }
  // overwrite_existing lets a second run into the same folder succeed.
  fs::copy_file(pages / kHelpContentsPage, folder / kHelpContentsPage,
                fs::copy_options::overwrite_existing);
  project.files.emplace_back(kHelpContentsPage);
  WriteCommands(folder, project);
  WriteDialogs(folder, project);
  CheckIdentifiersUnique(project);
  Write(folder / "captrix.qhp", HelpProject(project));
  Write(folder / "captrix.qhcp", CollectionProject(collection_folder));
}

}  // namespace
}  // namespace captrix

// Exits with 2 on a wrong argument count, with 1 when any step throws a std::exception (file
// system errors included), and with 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER PAGES_FOLDER COLLECTION_FOLDER\n", argv[0]);
    return 2;
  }
  try {
    // The class records and the string table are set up before the program object is made. A throw
    // here is reported the same way as a failure in Run.
    captrix::RegisterClassRecords();
    captrix::InstallStringTable(&captrix::resources::FindString);
    // The program as a person starts it registers its tool windows, whose
    // rows carry their commands' topics.
    captrix::CaptrixProgram program;
    // The program object stays alive until Run has returned.
    captrix::Run(argv[1], argv[2], argv[3]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "captrix_help_pages: %s\n", failure.what());
    return 1;
  }
  return 0;
}
