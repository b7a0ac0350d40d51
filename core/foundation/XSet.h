// XSet.h - a list of item pointers that refuses duplicates and persists itself as XML.
//
// Two items are duplicates when the comparison function given at construction returns 0 for them
// (a value above 0 means the first sorts after the second). Everything DList offers applies
// unchanged. The XML shape, for an element tag t chosen by the owner:
//
//   <ts Length="2">        container, "Length" = item count (informative: reading ignores it)
//     <t .../>              one element per item, in list order, written by T::SaveTo
//     <t .../>
//   </ts>
//
// For persistence T offers a public default constructor, LoadFrom(Markup&) reading the item from the
// element the cursor is inside, and SaveTo(Markup&) const writing it. The markup type is the XML
// cursor (CMarkup); the persistence members are templates over it so that this header stays light.
#pragma once

#include "foundation/DList.h"

#include <memory>
#include <string>

template <class T> class XSet : public DList<T> {
public:
  using CompareFn = int (*)(const T*, const T*);

  /// compare: 0 for equal items; own: nonzero when the set deletes its items.
  XSet(CompareFn compare, int own) : DList<T>(own), m_compare(compare) {}

  /// First item, in index order, equal to key; null when none (the cursor walks).
  T* Find(const T* key) const {
    for (int i = 0; i < this->m_count; ++i) {
      DListNode<T>* node = this->Walk(i);
      if (m_compare(node->data, key) == 0)
        return node->data;
    }
    return nullptr;
  }

  /// Appends p unless an equal item is stored; false then, and p stays with the caller.
  bool Append(T* p) {
    if (Find(p))
      return false;
    DList<T>::Append(p);
    return true;
  }

  /// Inserts p before the node that was current when called (at the tail when none was); false
  /// when an equal item is stored, and p stays with the caller.
  bool Insert(T* p) {
    const int position = this->CurPosition();
    if (Find(p))
      return false;
    if (this->IsValidIndex(position)) {
      this->Walk(position);
      DList<T>::Insert(p);
    } else {
      DList<T>::Append(p);
    }
    return true;
  }

  /// Moves the cursor to i when it is a valid index; otherwise nothing.
  void MoveTo(int i) { this->Walk(i); }

  /// Stable ascending sort by the comparison function.
  void Sort() { this->QuickSort(m_compare); }

  /// Replaces the contents by the items of the container element tag + "s" at the cursor's level.
  /// False, and the set left empty, when there is no such element. Every child element named tag
  /// becomes an item, equal ones included.
  template <class Markup> bool LoadFrom(Markup& xml, const std::string& tag) {
    this->Reset();
    const std::string container = tag + "s";
    if (!xml.FindElem(container.c_str()))
      return false;
    xml.IntoElem();
    while (xml.FindElem(tag.c_str())) {
      auto item = std::make_unique<T>();
      xml.IntoElem();
      item->LoadFrom(xml);
      xml.OutOfElem();
      DList<T>::Append(item.release());
    }
    xml.OutOfElem();
    return true;
  }

  /// Adds the container element tag + "s" with its "Length" attribute at the cursor's level and
  /// one child element per item in list order.
  template <class Markup> void SaveTo(Markup& xml, const std::string& tag) const {
    const std::string container = tag + "s";
    const std::string length = std::to_string(this->m_count);
    xml.AddElem(container.c_str());
    xml.SetAttrib("Length", length.c_str());
    xml.IntoElem();
    for (int i = 0; i < this->m_count; ++i) {
      const T* item = this->Walk(i)->data;
      xml.AddElem(tag.c_str());
      xml.IntoElem();
      if (item) // a null slot is written as an empty element
        item->SaveTo(xml);
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }

protected:
  CompareFn m_compare;
};
