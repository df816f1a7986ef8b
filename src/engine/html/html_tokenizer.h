#pragma once

// The HTML tokenizer: the HTML Standard's tokenizer states for tags and their attributes,
// comments, DOCTYPE, raw text, RCDATA and CDATA, reporting tokens to a handler in document order
// without building a tree. The handler plays the tree builder's one part that the tokenizer
// needs: after a start tag, it says which text state follows (title is RCDATA, script is script
// data, and so on) and whether CDATA sections are allowed (foreign content).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/html/html_facts_collector.h"
#include "engine/html/html_scratch.h"

namespace tarnwick {

enum class HtmlTextState { kData, kRcdata, kRawtext, kScriptData, kPlaintext, kCdataSection };

struct HtmlStartTag {
    std::string_view name;                      // lower-cased
    std::span<const HtmlAttribute> attributes;  // in order, repeats kept: the first counts
    bool selfClosing = false;
};

// Every view is valid during the call only.
class HtmlTokenHandler {
public:
    virtual ~HtmlTokenHandler() = default;
    virtual void OnStartTag(const HtmlStartTag& tag) = 0;
    virtual void OnEndTag(std::string_view name) = 0;
    // Character data with references decoded, in one or more pieces; only while text is wanted.
    virtual void OnText(std::string_view text) = 0;
    virtual void OnComment(std::string_view text) { (void)text; }
    virtual void OnDoctype() {}
};

class HtmlTokenizer {
public:
    // Attributes of a tag beyond this many are read past and dropped.
    static constexpr std::size_t kMaxAttributes = 1024;

    HtmlTokenizer(std::string_view input, HtmlTokenHandler& handler);

    // For the handler, from OnStartTag: the text state after this tag.
    void SwitchTo(HtmlTextState state) { state_ = state; }
    // Whether "<![CDATA[" opens a CDATA section (in svg and math) or a bogus comment.
    void AllowCdata(bool allowed) { cdataAllowed_ = allowed; }
    // Text is decoded and reported only while the handler wants it.
    void WantText(bool wanted) { textWanted_ = wanted; }
    // The start tag that an RCDATA, raw text or script's end tag must match.
    void SetLastStartTag(std::string_view name) { lastStartTag_ = name; }

    // Reads the input to its end.
    void Run();

private:
    void ReadData();
    void ReadTextUpToEndTag();
    void ReadScriptData();
    void ReadCdataSection();
    void ReadMarkupDeclaration();
    void ReadComment();
    void ReadBogusComment(std::size_t start);
    void EmitComment(std::size_t start, std::size_t end);
    void ReadEndTagOpen();
    void ReadTag(bool endTag);
    bool ReadAttributes(bool& selfClosing);
    bool ReadAttributeValue(std::string_view& value);
    std::string_view LowerName(std::size_t start, std::size_t end, bool plain);
    // `needsDecoding` false: the text is known to hold nothing that decoding would change.
    void EmitText(std::size_t start, std::size_t end, HtmlTextState kind,
                  bool needsDecoding = true);
    bool IsAppropriateEndTag(std::size_t at) const;

    std::string_view in_;
    std::size_t at_ = 0;
    HtmlTokenHandler& handler_;
    HtmlTextState state_ = HtmlTextState::kData;
    bool cdataAllowed_ = false;
    bool textWanted_ = true;
    std::string lastStartTag_;
    std::vector<HtmlAttribute> attributes_;
    HtmlScratch scratch_;
};

}  // namespace tarnwick
