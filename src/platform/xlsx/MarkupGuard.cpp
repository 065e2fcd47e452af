/*
 * Steps through markup one character at a time and refuses it once a token, an element's
 * attributes, the nesting or the namespace declarations in scope pass the header's limits, or once
 * `<!` starts something other than a comment or CDATA. scan holds the states; between decides what
 * a character inside a tag starts, attribute and declared count, and endTag settles what an
 * element adds to the totals. All progress is kept in members, so a text may arrive in pieces cut
 * anywhere, as long as one guard gets them in order.
 */
#include "platform/xlsx/MarkupGuard.h"
#include "platform/xlsx/ReadBudget.h"

namespace xlsx::detail
{

namespace
{

bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isQuote(char16_t c)
{
    return c == u'"' || c == u'\'';
}

} // namespace

void MarkupGuard::scan(QStringView text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // begin sets the count back to zero, so a text run and the tag after it may have 1048576
        // characters each.
        if (++run_ > kMaxRunChars)
            refuse("含有过长的文字或标记");
        switch (state_) {
        case Text:
            if (c == u'<')
                begin(Open);
            break;
        case Open:
            if (c == u'?') {
                state_ = Instruction;
            } else if (c == u'!') {
                state_ = Bang;
                headSize_ = 0;
            } else {
                state_ = Name;
                closing_ = c == u'/';
                slash_ = false;
                attributes_ = 0;
                tag_ = {0, 0};
                // `<>` has to end here: the Name state looks only at the characters that follow
                // this one.
                if (c == u'>')
                    endTag();
            }
            break;
        case Bang: {
            // Judged at each character: `-` may still become `--` and waits, while the `D` of a
            // DOCTYPE fits neither opening and is refused at once.
            head_[headSize_++] = c;
            const QStringView head(head_, headSize_);
            if (head == u"--")
                state_ = Comment;
            else if (head == u"[CDATA[")
                state_ = CData;
            else if (!QStringView(u"--").startsWith(head) && !QStringView(u"[CDATA[").startsWith(head))
                refuse("含有文档类型或实体声明");
            break;
        }
        case Name:
            if (isSpace(c) || c == u'/' || c == u'>' || isQuote(c) || c == u'=')
                between(c);
            break;
        case Space:
            between(c);
            break;
        case AttributeName:
            if (c == u'=') {
                attribute();
                state_ = AfterEquals;
            } else if (isSpace(c)) {
                state_ = AfterName;
            } else if (c == u'/' || c == u'>' || isQuote(c)) {
                between(c);
            } else {
                // Six characters are enough to tell `xmlns:` from other names; attributeChars_
                // still counts the whole name.
                if (headSize_ < 6)
                    head_[headSize_++] = c;
                ++attributeChars_;
            }
            break;
        case AfterName:
            if (c == u'=') {
                attribute();
                state_ = AfterEquals;
            } else if (!isSpace(c)) {
                between(c);
            }
            break;
        case AfterEquals:
            if (!isSpace(c))
                between(c);
            break;
        case Quoted:
            // Only the quote that opened the value closes it, so a `>` or `/` inside does not end
            // the tag.
            if (c == quote_)
                state_ = Space, declaring_ = false;
            else if (declaring_)
                declared(1);
            break;
        case Comment:
            if (c == u'>' && last_[0] == u'-' && last_[1] == u'-')
                begin(Text);
            break;
        case CData:
            if (c == u'>' && last_[0] == u']' && last_[1] == u']')
                begin(Text);
            break;
        case Instruction:
            if (c == u'>' && last_[1] == u'?')
                begin(Text);
            break;
        }
        // Updated after the switch, so the tests for `-->`, `]]>` and `?>` see the characters
        // before `c`.
        last_[0] = last_[1];
        last_[1] = c;
    }
}

void MarkupGuard::begin(State s)
{
    state_ = s;
    run_ = 0;
    last_[0] = last_[1] = 0;
}

// A character of a tag outside a name or value: what it starts.
void MarkupGuard::between(char16_t c)
{
    if (isSpace(c)) {
        state_ = Space;
        return;
    }
    // Comes before slash_ is set again, because endTag needs to know whether a `/` preceded this
    // `>`. White space returns earlier still and leaves slash_ alone.
    if (c == u'>') {
        endTag();
        return;
    }
    slash_ = c == u'/';
    if (isQuote(c)) {
        state_ = Quoted;
        quote_ = c;
    } else if (c == u'=') {
        attribute();
        state_ = AfterEquals;
    } else if (c != u'/') {
        state_ = AttributeName;
        head_[0] = c;
        headSize_ = 1;
        attributeChars_ = 1;
    } else {
        state_ = Space;
    }
}

void MarkupGuard::attribute()
{
    if (++attributes_ > kMaxAttributes)
        refuse("的元素属性太多");
    const QStringView head(head_, headSize_);
    // `xmlns` and `xmlns:r` declare, `xmlnsx` does not. For `xmlns:r="abc"` the name adds 7
    // characters here and the value 3 more, one by one, from scan.
    declaring_ = head.startsWith(u"xmlns") && (attributeChars_ == 5 || (head.size() > 5 && head[5] == u':'));
    if (declaring_) {
        ++tag_.declarations;
        if (++inScope_.declarations > kMaxDeclarations)
            refuse("的命名空间声明太多");
        declared(attributeChars_);
    }
}

void MarkupGuard::declared(int chars)
{
    tag_.chars += chars;
    inScope_.chars += chars;
    if (inScope_.chars > kMaxDeclarationChars)
        refuse("的命名空间声明太多");
}

void MarkupGuard::endTag()
{
    if (closing_) {
        // With no element open, tag_ is still zero from the start of the tag, and the totals stay
        // as they are.
        if (!open_.empty()) {
            tag_ = open_.back();
            open_.pop_back();
        }
    } else if (!slash_) {
        if (open_.size() >= size_t(kMaxDepth))
            refuse("的元素嵌套太深");
        open_.push_back(tag_);
        // The counts now belong to open_. With tag_ at zero the subtraction below takes nothing
        // away, and they stay in scope until the closing tag pops them.
        tag_ = {0, 0};
    }
    // An element that is closed takes its declarations out of scope.
    inScope_.declarations -= tag_.declarations;
    inScope_.chars -= tag_.chars;
    tag_ = {0, 0};
    begin(Text);
}

} // namespace xlsx::detail
