#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "EditHistory.h"
#include "MemoText.h"

// An edit as it was made: `removed` at `offset` gave way to `inserted`. The texts are views of
// what the editor keeps, valid while the call that tells of it lasts.
struct SplicedText {
  std::size_t offset = 0;
  std::string_view removed;
  std::string_view inserted;
};

// The editing of a memo's held text, whatever shows it: the cursor and the selection, the
// edits the keyboard, the clipboard and the mouse make, and their undoing. The held text is the
// only text: every edit is made on it, and a view draws from it.
//
// Texts given to the editor are 8-bit characters of the code page, their line breaks CR LF
// pairs. An edit that finds no memory raises EOutOfMemory and changes nothing; one that would
// make the text longer than the memo's capacity puts in as much as fits.
class MemoEditor {
 public:
  // Told of every change, after it is made.
  class Observer {
   public:
    virtual void TextSpliced(const SplicedText& edit) = 0;
    // The whole text was set anew, from outside the editor.
    virtual void TextReplaced() = 0;
    virtual void SelectionMoved() = 0;

   protected:
    ~Observer() = default;
  };

  explicit MemoEditor(MemoText& text);
  ~MemoEditor();
  MemoEditor(const MemoEditor&) = delete;
  MemoEditor& operator=(const MemoEditor&) = delete;

  void SetObserver(Observer* observer) noexcept { observer_ = observer; }

  std::string_view Text() const noexcept { return text_.View(); }
  const Selection& Selected() const noexcept { return selection_; }
  std::string_view SelectedText() const noexcept;

  // Puts the cursor at `cursor` (the nearest step before it), dragging the selection along
  // from where it began when `extend` is set.
  void MoveCursor(std::size_t cursor, bool extend);
  void Select(Selection selection);
  void SelectAll();

  // What the keyboard does: typing replaces the selection, and a run of keys typed or deleted
  // one after another is undone as one.
  void Type(std::string_view typed);
  void DeleteBack(bool word);
  void DeleteOn(bool word);

  // What the clipboard and the mouse do, each undone on its own.
  void Insert(std::string_view text);
  void DeleteSelection();
  // Moves the selected text to `to` (a step outside the selection) and selects it there.
  void MoveSelectionTo(std::size_t to);

  bool CanUndo() const noexcept { return history_.CanUndo(); }
  bool CanRedo() const noexcept { return history_.CanRedo(); }
  void Undo();
  void Redo();

 private:
  void Replace(EditKind kind, std::size_t start, std::size_t end, std::string_view text);
  bool JoinLast(EditKind kind, std::size_t start, std::size_t end, std::string_view text);
  void DeleteRange(EditKind kind, std::size_t start, std::size_t end);
  std::string_view FittedToCapacity(std::size_t removed, std::string_view text) const noexcept;
  void Record(EditStep&& step);
  void Apply(const SplicedText& edit);
  void MakeRoomFor(const EditStep& step, bool backwards);
  void SetSelection(Selection selection);
  void TakeReplacedText();

  MemoText& text_;
  Selection selection_;
  EditHistory history_;
  Observer* observer_ = nullptr;
  bool applying_ = false;  // the text changes by the editor's own hand
};
