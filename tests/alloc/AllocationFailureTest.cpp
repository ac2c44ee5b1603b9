// Loads in which one allocation fails, each allocation in turn: the load
// ends with an error or the document's constructor throws std::bad_alloc,
// and either way nothing is left allocated and nothing breaks (the
// sanitizer build runs this too). The program's operator new is this
// file's, which fails when told to and counts what is allocated; this
// binary is apart from the other tests so that they keep the sanitizer's
// own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include <FL/Fl_Group.H>

#include <lodra/GUI.h>
#include <lodra/LoadOptions.h>
#include <lodra/Vocabulary.h>

#include "support/TestTags.h"

namespace {

long failAt = 0;       // the allocation, counted from 1, that fails; 0: none
bool failed = false;   // set once it has
long allocations = 0;  // counted while failAt is set
long live = 0;         // blocks allocated and not yet freed

void* allocate(std::size_t size, bool nothrow) {
  if (failAt && ++allocations == failAt) {
    failed = true;
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  void* p = std::malloc(size ? size : 1);
  if (!p) {
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  ++live;
  return p;
}

void* allocateAligned(std::size_t size, std::align_val_t align, bool nothrow) {
  if (failAt && ++allocations == failAt) {
    failed = true;
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  void* p = nullptr;
  std::size_t a = static_cast<std::size_t>(align);
  if (posix_memalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size ? size : 1) != 0) {
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  ++live;
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  --live;
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size, false);
}
void* operator new[](std::size_t size) {
  return allocate(size, false);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size, true);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size, true);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return allocateAligned(size, align, false);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return allocateAligned(size, align, false);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocateAligned(size, align, true);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocateAligned(size, align, true);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  release(p);
}

namespace {

// Nested containers and windows, ids, callbacks, translated texts and their
// notes, an unknown element: most of what a load allocates for.
const char kDescription[] =
    "<window w='200' h='200' label='form' resizable='body'>\n"
    "  <group id='body' w='200' h='150' context='form' comment='the body'>\n"
    "    <button id='ok' label='OK' callback='ok' tooltip='Accept'/>\n"
    "    <input id='name' label='Name' callback='typed'/>\n"
    "    <window id='dialog' w='50' h='50' label='dialog'><button callback='ok'/></window>\n"
    "    <packedGroup><invisibleBox label='a'/><unknown/></packedGroup>\n"
    "  </group>\n"
    "  <button id='cancel' label='Cancel' callback='cancel'/>\n"
    "</window>\n";

enum class Source { File, Stream, StreamOfFile };

// Builds the document with allocation `n` failing, and tells whether it
// failed and whether the constructor threw.
struct Outcome {
  bool failed = false;
  bool threw = false;
};
Outcome buildFailing(long n, Source source, const char* path, const lodra::LoadOptions& options) {
  Outcome outcome;
  std::istringstream in(kDescription);
  failed = false;
  allocations = 0;
  failAt = n;
  try {
    if (source == Source::File) {
      lodra::GUI gui(path, options);
    } else if (source == Source::Stream) {
      lodra::GUI gui(in, options);
    } else {
      lodra::GUI gui(in, path, options);
    }
  } catch (const std::bad_alloc&) {
    outcome.threw = true;
  }
  failAt = 0;
  outcome.failed = failed;
  return outcome;
}

}  // namespace

// Whatever fails, the document's storage and everything the load built are
// freed again.
TEST(AllocationFailure, EveryAllocationOfALoadMayFail) {
  std::string path = ::testing::TempDir() + "lodra-allocation-failure.xml";
  {
    std::ofstream out(path);
    out << kDescription;
  }
  lodra::Callbacks callbacks;
  callbacks.add("ok", [] {}).add("cancel", [] {});
  callbacks.fallback([](Fl_Widget*, const lodra::CallbackUse&) {});
  lodra::LoadOptions options;
  options.callbacks = &callbacks;
  options.translator =
      lodra::Translator([](const char* text, const char*) { return std::string(text); });
  for (Source source : {Source::File, Source::Stream, Source::StreamOfFile}) {
    SCOPED_TRACE(static_cast<int>(source));
    // What one load leaves built for the next (the attribute indexes).
    buildFailing(0, source, path.c_str(), options);
    int throws = 0;
    long n = 1;
    for (;; ++n) {
      const long before = live;
      Outcome outcome = buildFailing(n, source, path.c_str(), options);
      EXPECT_EQ(live, before) << "allocation " << n << " failing left blocks allocated";
      throws += outcome.threw;
      if (!outcome.failed) break;  // every allocation has failed once
    }
    EXPECT_GT(n, 20);  // the load allocated at all
    if (source != Source::Stream) {
      EXPECT_GT(throws, 0);  // the constructor itself, before the load
    }
  }
  std::remove(path.c_str());
}

// After a change of the vocabulary a load builds the attribute indexes
// again as elements start (with a translator, before their widgets are
// made): an allocation failing there ends the load, and a program's
// container is never finished without its widget.
TEST(AllocationFailure, BuildingTheIndexesMayFail) {
  static int finishedWithout = 0;
  lodra::LoadOptions options;
  options.translator =
      lodra::Translator([](const char* text, const char*) { return std::string(text); });
  const char xml[] = "<tpanel label='a'><button label='b'/><tpanel/></tpanel>";
  auto build = [&](long n) {
    std::istringstream in(xml);
    failed = false;
    allocations = 0;
    failAt = n;
    try {
      lodra::GUI gui(in, options);
    } catch (const std::bad_alloc&) {  // its storage could not be made
    }
    failAt = 0;
    return failed;
  };
  long n = 1;
  for (;; ++n) {
    lodra::test::VocabularyGuard guard;
    lodra::TagDefinition d;
    d.tag = "tpanel";
    d.parent = "group";
    d.kind = lodra::TagKind::Container;
    d.make = lodra::makeWidget<Fl_Group>;
    d.childrenDone = [](Fl_Widget* panel) { finishedWithout += panel == nullptr; };
    ASSERT_EQ(lodra::defineTag(d), lodra::Definition::Defined);
    if (!build(n)) break;
  }
  EXPECT_GT(n, 10);
  EXPECT_EQ(finishedWithout, 0);
}
