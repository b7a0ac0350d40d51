// CMarkup.h - an XML document with a forward-moving cursor, for reading and writing XML files.
//
// The document holds three positions: the parent level, the current (main) element at that level
// and the current child inside the main element. Searches only move forward: FindElem looks among
// the siblings after the main element, FindChildElem among the children after the child position,
// so a reader finds elements in the order in which it looks for them. IntoElem makes the main
// element the parent level (the child position, if any, becomes the main element); OutOfElem goes
// back, the element left becoming the child position again.
//
// Texts are UTF-8 inside. Load decodes the file in the encoding its declaration names (GB2312, GBK,
// GB18030 and CP936 as code page 936, otherwise UTF-8; an undeclared file that is not valid UTF-8 is
// read as code page 936). Save writes UTF-8 unless the declaration names one of the Chinese code
// pages, in which case the file is written in code page 936 and characters that code page cannot
// store are written as character references. The document text is produced with one element per
// line, no indentation, CR LF line ends; an element that holds text is written on one line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;

class CMarkup {
public:
  CMarkup();
  // Parses `doc` as SetDoc does.
  explicit CMarkup(std::string_view doc);
  CMarkup(const CMarkup& other);
  CMarkup& operator=(const CMarkup& other);
  ~CMarkup();

  // Replaces the document by the parsed text and resets the position. A text that is not
  // well-formed XML leaves an empty document and returns false (an empty text is an empty, valid
  // document). A text that is not valid UTF-8 is taken as code page 936.
  bool SetDoc(std::string_view doc);
  // The document as text (UTF-8).
  std::string GetDoc() const;
  // Reads and parses a file (Windows-style paths resolved under the installation root).
  bool Load(std::string_view path);
  // Writes the document whole or not at all, in the encoding its declaration names.
  bool Save(std::string_view path) const;
  // False after a failed SetDoc or Load.
  bool IsWellFormed() const { return m_wellFormed; }
  // What went wrong in the last failed operation ("<path>: line 3: ..."); empty after success.
  const std::string& GetError() const { return m_error; }

  // Navigation. An empty name matches any element.
  bool FindElem(std::string_view name = {});
  bool FindChildElem(std::string_view name = {});
  bool IntoElem();
  bool OutOfElem();
  // Back to the document's top level, before its first element.
  void ResetPos();
  // Before the first element of the current level (the level is kept).
  void ResetMainPos();
  // Before the first child of the main element.
  void ResetChildPos();
  // Named positions (the name may be empty). A restored position is the one saved, as long as no
  // element was removed and no document was set since.
  bool SavePos(std::string_view name = {});
  bool RestorePos(std::string_view name = {});

  // The main element's tag name, text, attributes and markup (empty without a main element).
  std::string GetTagName() const;
  // The element's text: its text content when it holds no child element, else empty.
  std::string GetData() const;
  // The value of an attribute; empty when the attribute (or the main element) is missing.
  std::string GetAttrib(std::string_view name) const;
  // Whether the main element has the attribute (an empty value counts as present).
  bool HasAttrib(std::string_view name) const;
  // The line of the document text the main element starts on (1 for the first), so that a reader
  // can name where a value it refuses stands; 0 without a main element or for an element added
  // after the text was parsed.
  int GetElemLine() const;
  // The element with everything inside it, as text.
  std::string GetSubDoc() const;
  // The same for the current child element.
  std::string GetChildTagName() const;
  std::string GetChildData() const;
  std::string GetChildAttrib(std::string_view name) const;
  std::string GetChildSubDoc() const;

  // Adds an element after the main element at the current level (at the end of the level when there
  // is no main element) and makes it the main element. False, and nothing added, for a name that is
  // not an XML name or a text that XML cannot hold (invalid UTF-8, control characters).
  bool AddElem(std::string_view name, std::string_view data = {});
  bool AddElem(std::string_view name, int data);
  // Adds a child after the child position of the main element (at the end when there is none) and
  // makes it the child position. False without a main element.
  bool AddChildElem(std::string_view name, std::string_view data = {});
  bool AddChildElem(std::string_view name, int data);
  // Inserts the first element of an XML text (with everything inside it) as AddElem /
  // AddChildElem would add an element. False when the text holds no well-formed element.
  // Adding refuses (false) what would nest the document deeper than kXmlMaxDepth (base/XmlParse.h),
  // so that every document written can be read again.
  bool AddSubDoc(std::string_view subDoc);
  bool AddChildSubDoc(std::string_view subDoc);
  // Removes the main element (the one before it becomes the main element) or the child element
  // (the one before it becomes the child position).
  bool RemoveElem();
  bool RemoveChildElem();

  // Replaces the element's text. False when there is no such element, when it holds child
  // elements, or when the text is one XML cannot hold.
  bool SetData(std::string_view data);
  bool SetData(int data);
  bool SetChildData(std::string_view data);
  bool SetChildData(int data);
  // Sets (or adds, at the end) an attribute of the element.
  bool SetAttrib(std::string_view name, std::string_view value);
  bool SetAttrib(std::string_view name, int value);
  bool SetChildAttrib(std::string_view name, std::string_view value);
  bool SetChildAttrib(std::string_view name, int value);
  // Numbers other than int are formatted by the caller ("%g", "%.3f", ...).
  bool SetAttrib(std::string_view, double) = delete;
  bool SetChildAttrib(std::string_view, double) = delete;
  bool AddElem(std::string_view, double) = delete;
  bool AddChildElem(std::string_view, double) = delete;
  bool SetData(double) = delete;
  bool SetChildData(double) = delete;

private:
  struct Pos {
    TiXmlNode* parent = nullptr;
    TiXmlElement* main = nullptr;
    TiXmlElement* child = nullptr;
  };

  bool Parse(std::string_view utf8, std::string_view source);
  // Inserts a copy of `elem` (`elemDepth` levels deep itself) into `level` after `after`.
  bool InsertElem(TiXmlNode* level, TiXmlElement* after, const TiXmlElement& elem, int elemDepth,
                  TiXmlElement*& out);
  bool AddChecked(bool child, std::string_view name, std::string_view data);
  bool AddSub(bool child, std::string_view subDoc);
  bool SetDataOf(TiXmlElement* e, std::string_view data);
  bool SetAttribOf(TiXmlElement* e, std::string_view name, std::string_view value);

  std::unique_ptr<TiXmlDocument> m_doc;
  Pos m_pos;
  std::map<std::string, Pos, std::less<>> m_saved;
  bool m_wellFormed = true;
  mutable std::string m_error;
};
