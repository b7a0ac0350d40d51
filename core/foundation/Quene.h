// Quene.h - the abstract queue that the table searches push matching indices into.
//
// Only pushing at the back and counting are part of the interface; concrete queues (a first-in
// first-out list, a plain array) implement them.
#pragma once

template <class T> class Quene {
public:
  virtual ~Quene() = default;
  /// Adds x at the back; false when the queue refuses it (a bounded queue that is full).
  virtual bool Push(const T& x) = 0;
  /// Number of elements held.
  virtual long GetCount() const = 0;
};
