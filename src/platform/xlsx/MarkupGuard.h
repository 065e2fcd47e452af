#pragma once
// Looks at the text of a part before the XML reader does, so that no single
// piece of markup asks the reader for unbounded work or memory: the reader
// keeps each token whole until it ends, compares every attribute of an
// element with every other, looks each prefix up among all declarations in
// scope and keeps the declarations of every open element. No
// declaration reaches it either: entity declarations would let a few
// characters expand without bound, and no spreadsheet program writes a DTD
// into these parts. Internal to the workbook library.

#include <QStringView>
#include <vector>

namespace xlsx::detail
{

constexpr int kMaxDepth = 256;           // spreadsheet parts nest a dozen deep
constexpr qint64 kMaxRunChars = 1 << 20; // one tag, text run, comment or CDATA
// An element of a spreadsheet has up to about twenty attributes, and about
// ten namespaces are declared in a part; the reader's work on an element
// grows with the square of the one and the product of both.
constexpr int kMaxAttributes = 32;
constexpr int kMaxDeclarations = 32;        // in scope at once
constexpr int kMaxDeclarationChars = 16384; // their prefixes and names together

class MarkupGuard
{
public:
    void scan(QStringView text);

private:
    enum State {
        Text,
        Open,
        Bang,
        Name,
        Space,
        AttributeName,
        AfterName,
        AfterEquals,
        Quoted,
        Comment,
        CData,
        Instruction
    };
    struct Scope {
        int declarations;
        int chars;
    };
    void begin(State s);
    void between(char16_t c);
    void attribute();
    void declared(int chars);
    void endTag();

    State state_ = Text;
    qint64 run_ = 0;
    char16_t quote_ = 0;
    char16_t last_[2] = {0, 0};
    char16_t head_[8] = {};
    int headSize_ = 0;
    // The tag being read.
    bool closing_ = false;
    bool slash_ = false;
    int attributes_ = 0;
    int attributeChars_ = 0;
    bool declaring_ = false;
    Scope tag_{0, 0};
    // What the open elements declared, and all of it together.
    std::vector<Scope> open_;
    Scope inScope_{0, 0};
};

} // namespace xlsx::detail
