// List.h - the indexed list held in a ring of nodes through a head node.
//
// The head node holds no element of the list (a default-constructed T); its `next` is the first
// element node and the last element node links back to it, so the cursor moves around the ring:
// after the last element comes "out" (the head node, index -1), after out the first element.
// Elements are held by value. Element pointers returned by GetFirst/GetNext/GetPre/GetLast are node
// positions and serve as iterators; they stay valid until their element is deleted.
//
// The nodes are linked both ways here already; List keeps its forward-walking cursor rules, and
// DualList uses the backward links to walk either way.
#pragma once

#include "foundation/Table.h"

#include <vector>

template <class T> struct ListNode {
  T data{}; // first member: an element pointer is also its node's address
  ListNode* next = nullptr;
  ListNode* prev = nullptr;
};

template <class T> class List : public Table<T> {
public:
  using Node = ListNode<T>;

  explicit List(long n = 0) {
    InitRing();
    List::Realloc(n);
  }
  List(const List& other) : Table<T>() {
    InitRing();
    this->DeepCopy(other);
  }
  explicit List(const Table<T>& other) : Table<T>() {
    InitRing();
    this->DeepCopy(other);
  }
  List& operator=(const List& other) {
    this->DeepCopy(other);
    return *this;
  }
  List& operator=(const Table<T>& other) {
    this->DeepCopy(other);
    return *this;
  }
  ~List() override {
    List::Clear();
    delete m_head;
  }

  void SetLength(long n, bool /*flag*/) override {
    if (n > this->m_length) {
      this->Realloc(n);
      return;
    }
    while (this->m_length > std::max(n, 0L)) {
      this->MoveToLast();
      this->DelCur();
    }
  }
  T& GetCurData() override { return m_curNode->data; }
  void SetCurData(const T& x) override {
    if (m_curNode != m_head)
      m_curNode->data = x;
  }
  /// An index outside the list puts the cursor out; otherwise the walk restarts at the first element
  /// when the target lies behind the cursor.
  void MoveTo(long i) override {
    if (!this->IsValidIndex(i)) {
      SetOut();
      return;
    }
    if (i == this->m_length - 1) {
      m_curNode = m_tail;
      this->m_curIndex = i;
      return;
    }
    if (this->m_curIndex > i)
      MoveToFirst();
    while (this->m_curIndex < i)
      MoveToNext();
  }
  void MoveToFirst() override {
    m_curNode = m_head->next;
    this->m_curIndex = m_curNode == m_head ? -1 : 0;
  }
  void MoveToLast() override {
    m_curNode = m_tail;
    this->m_curIndex = this->m_length - 1;
  }
  void MoveToNext() override {
    m_curNode = m_curNode->next;
    this->m_curIndex = m_curNode == m_head ? -1 : this->m_curIndex + 1;
  }
  void MoveToPre() override {
    if (this->IsOut())
      MoveToLast();
    else
      MoveTo(this->m_curIndex - 1);
  }
  const T& GetAt(long i) const override {
    const Node* node;
    long k;
    if (i >= this->m_curIndex && this->m_curIndex >= 0) {
      node = m_curNode;
      k = this->m_curIndex;
    } else {
      node = m_head;
      k = -1;
    }
    for (; k < i; ++k)
      node = node->next;
    return node->data;
  }
  T* GetFirst() const override { return m_head->next == m_head ? nullptr : &m_head->next->data; }
  T* GetLast() const override { return m_tail == m_head ? nullptr : &m_tail->data; }
  T* GetNext(const T* p) const override {
    if (!p)
      return nullptr;
    Node* next = NodeOf(p)->next;
    return next == m_head ? nullptr : &next->data;
  }
  T* GetPre(const T* p) const override {
    if (!p)
      return nullptr;
    Node* prev = NodeOf(p)->prev;
    return prev == m_head ? nullptr : &prev->data;
  }
  void InsertCur(const T& x) override {
    MoveToPre();
    InsertAfterCur(x);
  }
  void Insert(long i, const T& x) override {
    MoveTo(i - 1);
    InsertAfterCur(x);
  }
  void InsertHead(const T& x) override {
    SetOut();
    InsertAfterCur(x);
  }
  long AddTail(const T& x) override {
    MoveToLast();
    InsertAfterCur(x);
    return this->m_length - 1;
  }
  /// Deletes the cursor element (nothing when out); the cursor ends on the previous element.
  void DelCur() override {
    if (m_curNode == m_head)
      return;
    Node* node = m_curNode;
    MoveToPre();
    node->prev->next = node->next;
    node->next->prev = node->prev;
    if (node == m_tail)
      m_tail = node->prev;
    DestroyNode(node);
    --this->m_length;
  }
  void Clear() override {
    Node* node = m_head->next;
    while (node != m_head) {
      Node* next = node->next;
      DestroyNode(node);
      node = next;
    }
    m_head->next = m_head->prev = m_head;
    m_tail = m_curNode = m_head;
    this->m_length = 0;
    this->m_curIndex = -1;
  }
  /// Stable sort by T's ordering: ascending moves an element before the first earlier element that
  /// is greater (descending: less). Nodes are relinked; elements are not copied. The cursor ends out.
  void Arrange(bool ascending) override {
    SortNodes([ascending](const Node* a, const Node* b) {
      return ascending ? b->data > a->data : b->data < a->data;
    });
  }

  /// Links a copy of x after the cursor node (first when out); the cursor moves onto it.
  virtual void InsertAfterCur(const T& x) {
    Node* node = new Node{x, nullptr, nullptr};
    node->prev = m_curNode;
    node->next = m_curNode->next;
    m_curNode->next->prev = node;
    m_curNode->next = node;
    if (m_curNode == m_tail)
      m_tail = node;
    m_curNode = node;
    ++this->m_length;
    ++this->m_curIndex;
  }
  /// Makes the cursor node the tail and forgets the nodes after it without freeing them (they are
  /// expected to have been taken over by Conbine).
  virtual void DetachAfterCur() {
    m_tail = m_curNode;
    m_tail->next = m_head;
    m_head->prev = m_tail;
    this->m_length = this->m_curIndex + 1;
  }
  /// Moves the nodes of source from index i to its end onto the end of this list; source keeps the
  /// first i. Returns this list's new length; an invalid i (or source being this list) changes
  /// nothing. This list's cursor does not change.
  virtual long Conbine(List& source, long i) {
    if (&source == this || !source.IsValidIndex(i))
      return this->m_length;
    source.MoveTo(i);
    Node* first = source.m_curNode;
    Node* last = source.m_tail;
    const long moved = source.m_length - i;
    source.MoveTo(i - 1);
    source.DetachAfterCur();
    m_tail->next = first;
    first->prev = m_tail;
    m_tail = last;
    last->next = m_head;
    m_head->prev = last;
    this->m_length += moved;
    return this->m_length;
  }
  /// Relinks every node to its former predecessor, so the first element becomes the last. The
  /// cursor keeps its node and its index value.
  void ReverseList() {
    if (this->m_length < 2)
      return;
    Node* node = m_head;
    do {
      std::swap(node->next, node->prev);
      node = node->prev; // the former next
    } while (node != m_head);
    m_tail = m_head->prev;
  }

  Node* GetCurPos() const { return m_curNode; }
  /// Forgets all nodes without freeing them.
  void Detach() {
    SetOut();
    DetachAfterCur();
  }
  void DetachAfter(long i) {
    MoveTo(i);
    DetachAfterCur();
  }
  /// Moves the elements from index i on into other.
  void SplitAt(long i, List& other) {
    MoveTo(i);
    other.Conbine(*this, this->m_curIndex);
  }
  void SplitAtCur(List& other) { other.Conbine(*this, this->m_curIndex); }

protected:
  void Realloc(long n) override {
    Node* node = m_curNode;
    const long index = this->m_curIndex;
    while (this->m_length < n)
      AddTail(T{});
    m_curNode = node;
    this->m_curIndex = index;
  }

  /// Frees one unlinked node; owning lists delete the element first.
  virtual void DestroyNode(Node* node) { delete node; }

  void SetOut() {
    m_curNode = m_head;
    this->m_curIndex = -1;
  }

  static Node* NodeOf(const T* p) {
    return reinterpret_cast<Node*>(const_cast<T*>(p)); // data is the node's first member
  }

  /// Relinks the element nodes in the stable order given by before(a, b); the cursor ends out.
  template <class Before> void SortNodes(Before before) {
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<size_t>(this->m_length));
    for (Node* n = m_head->next; n != m_head; n = n->next)
      nodes.push_back(n);
    std::stable_sort(nodes.begin(), nodes.end(), before);
    RelinkInOrder(nodes);
  }

  void RelinkInOrder(const std::vector<Node*>& nodes) {
    Node* prev = m_head;
    for (Node* n : nodes) {
      prev->next = n;
      n->prev = prev;
      prev = n;
    }
    prev->next = m_head;
    m_head->prev = prev;
    m_tail = prev;
    this->m_length = static_cast<long>(nodes.size());
    SetOut();
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  Node* m_curNode = nullptr;

private:
  void InitRing() {
    m_head = new Node;
    m_head->next = m_head->prev = m_head;
    m_tail = m_curNode = m_head;
  }
};
