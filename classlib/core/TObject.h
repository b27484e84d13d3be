#pragma once

// The root of the class library's objects: what an event handler is told sent the event.
class TObject {
 public:
  virtual ~TObject() = default;

 protected:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
};
