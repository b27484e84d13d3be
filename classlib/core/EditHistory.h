#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Where a memo's cursor stands and where the selection it drags along began; the selection is
// the text between the two.
struct Selection {
  std::size_t anchor = 0;
  std::size_t cursor = 0;

  std::size_t Start() const noexcept { return anchor < cursor ? anchor : cursor; }
  std::size_t End() const noexcept { return anchor < cursor ? cursor : anchor; }
  bool Empty() const noexcept { return anchor == cursor; }
  bool operator==(const Selection&) const = default;
};

// One change of the text: the bytes `removed` at `offset` replaced by `inserted`.
struct TextChange {
  std::size_t offset = 0;
  std::string removed;
  std::string inserted;
};

// How an edit came about, so that a run of keystrokes can be taken back as one.
enum class EditKind { Typing, DeletingBack, DeletingOn, Other };

// What one undo takes back: its changes, made in order, and the selection before and after.
struct EditStep {
  EditKind kind = EditKind::Other;
  std::vector<TextChange> changes;
  Selection before;
  Selection after;
};

// The edits that can be undone, and those undone that can be made again. Every operation that
// moves a step from one side to the other has its room made first, so that it cannot fail
// once the text has been changed.
class EditHistory {
 public:
  bool CanUndo() const noexcept { return !done_.empty(); }
  bool CanRedo() const noexcept { return !undone_.empty(); }

  // The step the next undo takes back; the one the next redo makes again.
  EditStep& LastDone() noexcept { return done_.back(); }
  const EditStep& LastUndone() const noexcept { return undone_.back(); }

  // Makes room for a step to be recorded, undone or redone.
  void ReserveRecord() { Reserve(done_); }
  void ReserveUndo() { Reserve(undone_); }
  void ReserveRedo() { Reserve(done_); }

  // Each after its Reserve. Recording a new step forgets what was undone.
  void Record(EditStep&& step) noexcept;
  void Undone() noexcept;
  void Redone() noexcept;

  // Whether a keystroke of `kind` may join the last step: nothing else has happened since.
  bool MayJoinLast(EditKind kind) const noexcept {
    return open_ && !done_.empty() && done_.back().kind == kind && kind != EditKind::Other;
  }
  // The last step takes no more keystrokes: the cursor moved, or something else was done.
  void Seal() noexcept { open_ = false; }

  void Clear() noexcept;

 private:
  static void Reserve(std::vector<EditStep>& steps);

  std::vector<EditStep> done_;
  std::vector<EditStep> undone_;
  bool open_ = false;
};
