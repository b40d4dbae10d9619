/*
 * Keeps, for each thread number, a stack of open-window entries in one process-wide map. Pushing
 * an entry blocks the previous top through its callback, and removing the top unblocks the entry
 * that becomes the new top. A thread's key is erased when its last entry goes, so hasWindows only
 * checks whether the key is present. topWindow and topWindows walk down from the latest entry and
 * skip entries with a null Window.
 */
#include "platform/runtime/window_stack.h"

#include "platform/runtime/window.h"

#include <map>
#include <vector>

namespace rt::detail {
namespace {

// removeWindow matches entries by id alone, so an entry without a Window can still be pushed and
// removed.
struct Entry {
  const void* id;
  Window* window;
  std::function<void(bool)> block;
};

std::map<int, std::vector<Entry>>& stacks() {
  static std::map<int, std::vector<Entry>> s;
  return s;
}

}  // namespace

void pushWindow(int thread, const void* id, Window* window, std::function<void(bool)> block) {
  auto& stack = stacks()[thread];
  if (!stack.empty()) stack.back().block(true);
  stack.push_back({id, window, std::move(block)});
}

void removeWindow(int thread, const void* id) {
  auto it = stacks().find(thread);
  if (it == stacks().end()) return;
  auto& stack = it->second;
  for (size_t i = 0; i < stack.size(); ++i) {
    if (stack[i].id != id) continue;
    const bool wasTop = i + 1 == stack.size();
    stack.erase(stack.begin() + i);
    // Only removing the top entry changes which entry is on top, so only then does the entry below
    // get block(false); removing a lower entry leaves blocking as it was.
    if (wasTop && !stack.empty()) stack.back().block(false);
    break;
  }
  // Erasing the empty stack keeps hasWindows false for the thread until its next push.
  if (stack.empty()) stacks().erase(it);
}

Window* topWindow(int thread) {
  auto it = stacks().find(thread);
  if (it == stacks().end()) return nullptr;
  for (auto e = it->second.rbegin(); e != it->second.rend(); ++e)
    if (e->window) return e->window;
  return nullptr;
}

void activateTop(int thread) {
  if (Window* w = topWindow(thread)) w->activate();
}

bool hasWindows(int thread) {
  return stacks().count(thread) != 0;
}

std::vector<Window*> topWindows() {
  std::vector<Window*> out;
  for (const auto& [thread, stack] : stacks())
    for (auto e = stack.rbegin(); e != stack.rend(); ++e)
      if (e->window) {
        out.push_back(e->window);
        break;
      }
  return out;
}

}  // namespace rt::detail
