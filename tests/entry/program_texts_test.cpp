// Every caption, hint and message the program shows, read out of the .ui
// forms and the code's string literals, checked for the misspellings the
// program once carried and for one term spelled two ways. The printed form's
// official wording and the electronic file (src/report/form, src/report/export)
// are not the program's own texts and are left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TText {
  std::string Text;
  std::string Where;  // file:line
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int LineOf(const std::string& all, size_t pos) {
  return 1 + static_cast<int>(std::count(all.begin(), all.begin() + static_cast<long>(pos), '\n'));
}

// Alt markers: "&Файл" reads "Файл"; "&&" is a real ampersand.
std::string WithoutAltMarkers(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') out += s[++i];
      continue;
    }
    out += s[i];
  }
  return out;
}

std::string XmlUnescaped(std::string s) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + 1))
      s.replace(p, std::string(from).size(), to);
  return s;
}

// The strings of a .ui form: every <string> element.
void CollectUi(const fs::path& path, const std::string& name, std::vector<TText>& out) {
  const std::string all = ReadAll(path);
  for (size_t p = all.find("<string"); p != std::string::npos; p = all.find("<string", p + 1)) {
    const size_t open = all.find('>', p);
    const size_t close = all.find("</string>", open);
    if (open == std::string::npos || close == std::string::npos) break;
    if (all[open - 1] == '/') continue;  // <string/>
    out.push_back({WithoutAltMarkers(XmlUnescaped(all.substr(open + 1, close - open - 1))),
                   name + ":" + std::to_string(LineOf(all, p))});
  }
}

// The string literals of a C++ file, adjacent pieces joined ("a" "b" is one
// text); comments are skipped.
void CollectCpp(const fs::path& path, const std::string& name, std::vector<TText>& out) {
  const std::string all = ReadAll(path);
  std::string current;
  size_t start = 0;
  bool open = false;  // a text whose next piece may follow
  auto flush = [&] {
    if (open) out.push_back({WithoutAltMarkers(current), name + ":" + std::to_string(LineOf(all, start))});
    current.clear();
    open = false;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    if (c == '/' && i + 1 < all.size() && all[i + 1] == '/') {
      i = all.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '/' && i + 1 < all.size() && all[i + 1] == '*') {
      i = all.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
      continue;
    }
    if (c == '\'') {  // a character literal, perhaps '"'
      i = all.find('\'', i + (all[i + 1] == '\\' ? 3 : 2));
      if (i == std::string::npos) break;
      continue;
    }
    if (c == '"') {
      if (!open) start = i;
      open = true;
      for (++i; i < all.size() && all[i] != '"'; ++i) {
        if (all[i] == '\\' && i + 1 < all.size()) {
          const char e = all[++i];
          current += e == 'n' || e == 'r' ? ' ' : e;
        } else {
          current += all[i];
        }
      }
      continue;
    }
    if (open && !std::isspace(static_cast<unsigned char>(c))) flush();
  }
  flush();
}

std::vector<TText> ProgramTexts() {
  const fs::path src = fs::path(FISNAR_SOURCE_DIR) / "src";
  std::vector<TText> texts;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    if (rel.starts_with("report/form/") || rel.starts_with("report/export/")) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".ui") CollectUi(entry.path(), rel, texts);
    if (ext == ".cpp" || ext == ".h") CollectCpp(entry.path(), rel, texts);
  }
  return texts;
}

// Lower case for Cyrillic and Latin letters in UTF-8.
std::string Lower(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 'A' && b <= 'Z') {
      out += static_cast<char>(b + 32);
    } else if (b == 0xD0 && i + 1 < s.size()) {
      const auto n = static_cast<unsigned char>(s[++i]);
      if (n >= 0x90 && n <= 0x9F) {  // А..П
        out += '\xD0';
        out += static_cast<char>(n + 0x20);
      } else if (n >= 0xA0 && n <= 0xAF) {  // Р..Я
        out += '\xD1';
        out += static_cast<char>(n - 0x20);
      } else if (n == 0x81) {  // Ё
        out += "\xD1\x91";
      } else {
        out += '\xD0';
        out += static_cast<char>(n);
      }
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

bool HasCyrillic(const std::string& s) {
  return s.find('\xD0') != std::string::npos || s.find('\xD1') != std::string::npos;
}

TEST(ProgramTexts, AreReadFromTheFormsAndTheCode) {
  const std::vector<TText> texts = ProgramTexts();
  auto has = [&](const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const TText& t) { return t.Text == text; });
  };
  // A form's caption, an Alt-marked menu and a message joined from pieces.
  EXPECT_TRUE(has("Являюсь иностранным лицом"));
  EXPECT_TRUE(has("Файл"));
  EXPECT_TRUE(has("Неправильный формат файла декларации, возможно, он поврежден."));
  EXPECT_GT(texts.size(), 400u);
}

TEST(ProgramTexts, CarryNoKnownMisspelling) {
  // Wrong spelling -> the right one (the right one only for the message).
  const std::pair<const char*, const char*> wrong[] = {
      {"вылют", "валют"},
      {"россиск", "российск"},
      {"обьект", "объект"},
      {"длинна", "длина"},
      {"заполненно", "заполнено"},
      {"удеражан", "удержан"},
      {"дивидент", "дивиденд"},
      {"проедприним", "предприним"},
      {"фаил", "файл"},
      {"при продажи", "при продаже"},
      {"ставкой 13%", "по ставке 13%"},
      {"возможно он", "возможно, он"},
      {"возможно вы", "возможно, вы"},
      {" : ", ": "},
  };
  for (const TText& t : ProgramTexts()) {
    if (!HasCyrillic(t.Text)) continue;
    const std::string lower = Lower(t.Text);
    for (const auto& [bad, good] : wrong)
      EXPECT_EQ(lower.find(bad), std::string::npos)
          << t.Where << ": \"" << t.Text << "\" has \"" << bad << "\" (write \"" << good << "\")";
  }
}

TEST(ProgramTexts, CaptionsShowNoRunsOfBlanks) {
  // A label draws every blank it holds: two blanks or a line break in a
  // caption read as a gap in the middle of a phrase.
  for (const TText& t : ProgramTexts()) {
    if (!HasCyrillic(t.Text) || t.Where.find(".ui:") == std::string::npos) continue;
    EXPECT_EQ(t.Text.find("  "), std::string::npos) << t.Where << ": \"" << t.Text << "\"";
    EXPECT_EQ(t.Text.find('\n'), std::string::npos) << t.Where << ": \"" << t.Text << "\"";
  }
}

TEST(ProgramTexts, SpellOneTermOneWay) {
  // Texts of two or more words that differ only in capitals are one term
  // spelled two ways ("Задание Условий" on a button, "Задание условий" in a
  // check).
  std::map<std::string, std::set<std::string>> byLower;
  std::map<std::string, std::string> where;
  for (const TText& t : ProgramTexts()) {
    if (!HasCyrillic(t.Text) || t.Text.find(' ') == std::string::npos) continue;
    byLower[Lower(t.Text)].insert(t.Text);
    where.emplace(t.Text, t.Where);
  }
  for (const auto& [lower, spellings] : byLower) {
    if (spellings.size() < 2) continue;
    std::string all;
    for (const std::string& s : spellings) all += "\n  \"" + s + "\" at " + where[s];
    ADD_FAILURE() << "one term, several spellings:" << all;
  }
}

}  // namespace
