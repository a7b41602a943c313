/*
 * Turns property-list XML into a Value tree. readAsset resolves a name and passes the path to
 * readPath, which loads the text and passes it to parse; there pugixml builds the element tree and
 * Builder converts it recursively from the first element under <plist>. A failure anywhere below
 * makes each level return a null Value, and parse then logs the one kept message, so a caller
 * never gets a half-built tree.
 */
#include "engine/base/PlistReader.h"

#include <cstring>
#include <pugixml.hpp>

#include "engine/base/FileSystem.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/QuotedText.h"

namespace engine {

namespace {

// Deeper nesting than any real list has; refusing it keeps a hostile file
// from exhausting the stack.
constexpr int kMaxDepth = 200;

// Walks the element tree; the first problem found is kept in `error`.
class Builder {
public:
    explicit Builder(const std::string& source) : source_(source) {}

    // The message doubles as the failure flag. A null Value alone cannot serve as the sign, so
    // callers of element() ask here before using what it returned.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    Value element(const pugi::xml_node& node, int depth)
    {
        // The root value has depth 0 and each container adds 1, so depth 200 is still read and 201
        // is refused.
        if (depth > kMaxDepth) return fail(node, "nesting deeper than " + std::to_string(kMaxDepth));
        const std::string_view name = node.name();
        if (name == "dict") return dict(node, depth);
        if (name == "array") return array(node, depth);
        // The text is kept untrimmed, since blanks in a string are content; an empty element gives
        // "".
        if (name == "string") return Value(std::string(node.child_value()));
        if (name == "integer") return integer(node);
        if (name == "real") return real(node);
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        if (name == "date") return Value(std::string(trimmedText(node.child_value())));
        if (name == "data") {
            ENGINE_LOG_WARN("PlistReader: %s: <data> kept as its base64 text", source_.c_str());
            return Value(std::string(trimmedText(node.child_value())));
        }
        return fail(node, "unknown element <" + std::string(name) + ">");
    }

private:
    Value dict(const pugi::xml_node& node, int depth)
    {
        Value result{ValueMap{}};
        // This refers into `result`, so filling it fills the Value that is returned.
        ValueMap& map = result.map();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text between the elements is skipped, so stray characters there do no harm.
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0) {
                return fail(child, "<" + std::string(child.name()) + "> in a <dict> where a <key> belongs");
            }
            // The value is the next element after the key. In <key>a</key><key>b</key> the second
            // <key> is taken as the value of "a", and element() refuses it as an unknown element.
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            const std::string key = child.child_value();
            if (!valueNode) return fail(child, "key " + quoteForMessage(key) + " has no value");
            Value v = element(valueNode, depth + 1);
            // Stops at the first failure, before the null result could be stored under the key.
            if (failed()) return {};
            if (map.count(key) != 0) {
                ENGINE_LOG_WARN("PlistReader: %s: key %s appears twice; the last one is kept", source_.c_str(),
                                quoteForMessage(key).c_str());
            }
            map[key] = std::move(v);
            // Moves on to the value, so that the loop's own step lands on what follows it: after
            // <key>a</key><integer>1</integer> the next child examined is the second key, not the
            // <integer>.
            child = valueNode;
        }
        return result;
    }

    Value array(const pugi::xml_node& node, int depth)
    {
        Value result{ValueVector{}};
        ValueVector& items = result.array();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            items.push_back(element(child, depth + 1));
            // The null pushed for a failed item goes away with the whole array.
            if (failed()) return {};
        }
        return result;
    }

    Value integer(const pugi::xml_node& node)
    {
        const std::string_view text = trimmedText(node.child_value());
        long long v = 0;
        // "Whole" means the entire text must be the number: " 12 " gives 12, but "12px", "1.5" and
        // an empty element fail, as does a number too large for long long.
        if (!parseWholeNumber(text, v)) return fail(node, "<integer> holds " + quoteForMessage(text));
        // Value's integer is an int, so 3000000000 becomes the real 3000000000.0 instead of
        // wrapping round.
        if (v < INT32_MIN || v > INT32_MAX) {
            ENGINE_LOG_WARN("PlistReader: %s: integer %lld does not fit an int; kept as a real",
                            source_.c_str(), v);
            return Value(static_cast<double>(v));
        }
        return Value(static_cast<int>(v));
    }

    Value real(const pugi::xml_node& node)
    {
        const std::string_view text = trimmedText(node.child_value());
        double v = 0;
        if (!parseWholeNumber(text, v)) return fail(node, "<real> holds " + quoteForMessage(text));
        return Value(v);
    }

    Value fail(const pugi::xml_node& node, const std::string& what)
    {
        // The offset is the element's position in the source text. Returning null lets callers
        // report and leave in one statement.
        if (error_.empty()) error_ = what + " (at offset " + std::to_string(node.offset_debug()) + ")";
        return {};
    }

    // Held by reference: the source name must outlive the Builder, as parse's parameter does.
    const std::string& source_;
    std::string error_;
};

Value malformed(const std::string& source, const std::string& what)
{
    ENGINE_LOG_ERROR("PlistReader: malformed property list %s: %s", source.c_str(), what.c_str());
    return {};
}

} // namespace

Value PlistReader::parse(std::string_view xml, const std::string& source)
{
    if (trimmedText(xml).empty()) return malformed(source, "the text is empty");
    pugi::xml_document doc;
    // By default pugixml drops text made only of blanks. The extra flag keeps it where it is an
    // element's sole child, so <string> </string> reads as one space while the indentation between
    // elements is still dropped.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(),
                                                        pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        return malformed(source, std::string(parsed.description()) + " (at offset " +
                                     std::to_string(parsed.offset) + ")");
    }
    const pugi::xml_node plist = doc.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) {
        return malformed(source, "the root element is <" + std::string(plist.name()) + ">, not <plist>");
    }
    // Text directly inside <plist> is passed over; elements after the first are ignored.
    const pugi::xml_node root = plist.find_child([](const pugi::xml_node& n) {
        return n.type() == pugi::node_element;
    });
    if (!root) return malformed(source, "<plist> holds no value");
    Builder builder(source);
    Value value = builder.element(root, 0);
    if (builder.failed()) return malformed(source, builder.error());
    return value;
}

Value PlistReader::readAsset(const std::string& name, const FileSystem* files)
{
    const FileSystem& fs = files ? *files : *FileSystem::getInstance();
    const std::string path = fs.fullPathFor(name);
    if (path.empty()) {
        ENGINE_LOG_ERROR("PlistReader: no property list \"%s\"", name.c_str());
        return {};
    }
    // The name is already resolved, so messages from here on give the full path.
    return readPath(path);
}

Value PlistReader::readPath(const std::string& path)
{
    const std::optional<std::string> text = FileSystem::readPath(path);
    if (!text) {
        ENGINE_LOG_ERROR("PlistReader: no property list \"%s\"", path.c_str());
        return {};
    }
    return parse(*text, "\"" + path + "\"");
}

} // namespace engine
