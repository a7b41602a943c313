/*
 * Builds a pugixml document from a Value tree and saves it as indented UTF-8 text. appendValue
 * adds one element per value and calls itself for the contents of arrays and maps; writePath sends
 * the finished text to FileSystem.
 */
#include "engine/base/PlistWriter.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/base/FileSystem.h"

namespace engine {

namespace {

void appendValue(pugi::xml_node parent, const Value& value)
{
    switch (value.type()) {
    // Something must stand for a null in an array, or the later items would move down one index.
    case Value::Type::Null: parent.append_child("string"); break;
    case Value::Type::Bool: parent.append_child(value.asBool() ? "true" : "false"); break;
    case Value::Type::Int:
        parent.append_child("integer").text().set(value.asString().c_str());
        break;
    case Value::Type::Double:
        parent.append_child("real").text().set(value.asString().c_str());
        break;
    case Value::Type::String:
        parent.append_child("string").text().set(value.asString().c_str());
        break;
    case Value::Type::Array: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asArray()) appendValue(array, item);
        break;
    }
    case Value::Type::Map: {
        pugi::xml_node dict = parent.append_child("dict");
        for (const auto& [key, item] : value.asMap()) {
            // The test comes before the key is written, because a <key> without a value after it
            // would make the reader refuse the file.
            if (item.isNull()) continue;
            dict.append_child("key").text().set(key.c_str());
            appendValue(dict, item);
        }
        break;
    }
    }
}

} // namespace

std::string PlistWriter::toXml(const Value& root)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    // A <plist> with no element in it would be refused on reading, so a null root is replaced by
    // an empty map.
    appendValue(plist, root.isNull() ? Value(ValueMap{}) : root);

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    // A reader turns a bare carriage return into a line feed; as a character
    // reference it reads back as itself. The layout itself uses none.
    std::string xml = std::move(out).str();
    // Done on the saved text, since pugixml would escape the "&" of a reference put in earlier.
    // The replacement holds no carriage return, so the search can resume at the same place: "a\rb"
    // becomes "a&#13;b".
    for (auto at = xml.find('\r'); at != std::string::npos; at = xml.find('\r', at)) xml.replace(at, 1, "&#13;");
    return xml;
}

bool PlistWriter::writePath(const Value& root, const std::string& path)
{
    return FileSystem::writePath(path, toXml(root));
}

} // namespace engine
