// Makes the manual page of a console program (terba-cli, terba-report,
// terba-assign) from
// its own --help, so that the two cannot drift apart:
//   terba_make_manpage PROGRAM OUT.1 VERSION DATE
// The help is read as blocks parted by blank lines. The first holds the
// synopsis ("usage:" lines) and a one-paragraph description; a block that
// starts with "usage: NAME COMMAND" describes that command; any other block
// starts with a heading and becomes a section of its own (exit status,
// examples). Inside a block a line ending with a colon is a heading, a line
// indented by two blanks is an entry (a term, and after two blanks more its
// description), and other lines are running text, a paragraph ending with
// the line that ends a sentence.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string helpOf(const std::string& program) {
    const std::string command = "'" + program + "' --help";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    return pclose(pipe) == 0 ? text : std::string();
}

std::vector<Lines> blocksOf(const std::string& text) {
    std::vector<Lines> blocks(1);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            if (!blocks.back().empty()) blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    if (blocks.back().empty()) blocks.pop_back();
    return blocks;
}

// Text safe for roff: a backslash printed as such, every hyphen a minus
// sign (options are typed with it), no line taken for a request.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool isUsage(const std::string& line) { return startsWith(line, "usage: "); }
bool isUsageContinuation(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    return first >= 3 && first != std::string::npos &&
           (line.compare(first, 6, "terba-") == 0 || line[first] == '[');
}
bool isHeading(const std::string& line) { return line[0] != ' ' && line.back() == ':'; }
bool isEntry(const std::string& line) { return startsWith(line, "  ") && line[2] != ' '; }

// The usage lines at the top of a block, "usage: " taken off and the
// continuations kept in line with it.
std::size_t usageLines(const Lines& block, Lines& out) {
    std::size_t k = 0;
    for (; k < block.size(); ++k) {
        const std::string& line = block[k];
        if (isUsage(line)) out.push_back(line.substr(7));
        else if (k > 0 && isUsageContinuation(line)) out.push_back(line.substr(std::min<std::size_t>(7, line.find_first_not_of(' '))));
        else break;
    }
    return k;
}

void writeVerbatim(std::ostream& out, const Lines& lines) {
    out << ".nf\n";
    for (const auto& l : lines) out << roff(l) << "\n";
    out << ".fi\n";
}

// Headings, entries and running text of one block from line k on.
void writeBody(std::ostream& out, const Lines& block, std::size_t k) {
    Lines plainEntries;
    std::string paragraph;
    auto flush = [&] {
        if (!paragraph.empty()) out << ".PP\n" << roff(paragraph) << "\n";
        paragraph.clear();
        if (!plainEntries.empty()) {
            out << ".RS\n";
            writeVerbatim(out, plainEntries);
            out << ".RE\n";
        }
        plainEntries.clear();
    };
    for (; k < block.size(); ++k) {
        const std::string& line = block[k];
        if (isEntry(line)) {
            if (!paragraph.empty()) flush();
            const std::string entry = line.substr(2);
            const auto gap = entry.find("  ");
            if (gap == std::string::npos) {
                plainEntries.push_back(entry);
                continue;
            }
            flush();
            const auto text = entry.find_first_not_of(' ', gap);
            out << ".TP\n\\fB" << roff(entry.substr(0, gap)) << "\\fR\n" << roff(entry.substr(text)) << "\n";
        } else if (isHeading(line)) {
            flush();
            out << ".PP\n\\fB" << roff(line) << "\\fR\n";
        } else {
            if (!plainEntries.empty()) flush();
            paragraph += (paragraph.empty() ? "" : " ") + line;
            // A line that ends a sentence ends its paragraph.
            if (line.back() == '.') flush();
        }
    }
    flush();
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PROGRAM OUT.1 VERSION DATE\n", argv[0]);
        return 2;
    }
    const std::string program = argv[1];
    const std::string name = program.substr(program.find_last_of('/') + 1);
    const auto blocks = blocksOf(helpOf(program));
    if (blocks.size() < 2 || blocks[0].empty() || !isUsage(blocks[0][0])) {
        std::fprintf(stderr, "%s: no help in the expected layout\n", argv[1]);
        return 1;
    }
    std::ostringstream out;
    out << ".TH " << upper(roff(name)) << " 1 " << argv[4] << " \"terba " << argv[3]
        << "\" \"User Commands\"\n";

    Lines synopsis;
    const std::size_t k = usageLines(blocks[0], synopsis);
    std::string description;
    for (std::size_t i = k; i < blocks[0].size(); ++i) description += (description.empty() ? "" : " ") + blocks[0][i];
    // NAME is one line: the first sentence of the description.
    const auto stop = description.find(". ");
    std::string summary = description.substr(0, stop == std::string::npos ? description.find_last_not_of('.') + 1 : stop);
    if (!summary.empty() && summary[0] >= 'A' && summary[0] <= 'Z') summary[0] = static_cast<char>(summary[0] - 'A' + 'a');
    out << ".SH NAME\n" << roff(name) << " \\- " << roff(summary) << "\n";
    out << ".SH SYNOPSIS\n";
    writeVerbatim(out, synopsis);
    out << ".SH DESCRIPTION\n" << roff(description) << "\n";

    bool commandsOpen = false;
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        const Lines& block = blocks[b];
        if (isUsage(block[0])) {
            if (!commandsOpen) out << ".SH COMMANDS\n";
            commandsOpen = true;
            std::istringstream words(block[0].substr(7));
            std::string tool, command;
            words >> tool >> command;
            out << ".SS " << roff(command) << "\n";
            Lines usage;
            const std::size_t body = usageLines(block, usage);
            writeVerbatim(out, usage);
            writeBody(out, block, body);
        } else {
            out << ".SH " << roff(upper(block[0].substr(0, block[0].size() - (isHeading(block[0]) ? 1 : 0)))) << "\n";
            writeBody(out, block, 1);
        }
    }
    // The pages of the other programs of the package.
    std::string seeAlso;
    for (const char* other : {"terba", "terba-cli", "terba-report", "terba-assign"})
        if (name != other) seeAlso += (seeAlso.empty() ? "" : ", ") + ("\\fB" + roff(other) + "\\fR(1)");
    out << ".SH SEE ALSO\n" << seeAlso << "\n";

    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
