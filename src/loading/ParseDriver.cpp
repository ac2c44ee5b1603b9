// The load: feeds the stream to expat in 512-byte pieces; the builder
// (Building.cpp) turns what expat reads into widgets.
#include <cstring>
#include <istream>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include <FL/Fl_Group.H>

#include <lodra/GUI.h>
#include <lodra/LoadObserver.h>
#include <lodra/LoadOptions.h>

#include "check/Analysis.h"
#include "factories/Registry.h"
#include "loading/Document.h"
#include "loading/Expat.h"
#include "loading/ParseContext.h"
#include "loading/ParseDriver.h"

namespace lodra {

const char kOutOfMemory[] = "out of memory";

namespace {

constexpr int kPieceSize = 512;
constexpr int kMaxPieceSize = 1 << 28;
constexpr unsigned long long kExpansionThreshold = 64 * 1024;

const char kLoadingAlready[] =
    "the document is loading already: it cannot be loaded again inside its load";

// expat scans a token that a piece leaves unfinished again from its start
// with every further piece, so a token far longer than a piece (a 10 MB
// attribute value, a huge comment) would take time quadratic in its length.
// While the parser holds more unparsed text than a piece, the next read is
// as long as that text, so the token is scanned again only once it has
// doubled. Documents whose tokens fit in a piece are read in 512 bytes.
int nextPieceSize(XML_Parser parser, long long fed) {
  XML_Index at = XML_GetCurrentByteIndex(parser);
  long long pending = at >= 0 ? fed - at : 0;
  if (pending <= kPieceSize) return kPieceSize;
  return pending < kMaxPieceSize ? static_cast<int>(pending) : kMaxPieceSize;
}

// Reads up to `size` bytes into `buffer` and returns how many came. A stream
// whose exceptions() mask makes a failed read throw (as reading to the end
// does) ends the document there, like any stream that fails: the load reports
// through its error list, never by throwing, and always gets to release the
// parser and give the current group back.
std::streamsize readPiece(std::istream& in, char* buffer, std::streamsize size) {
  try {
    in.read(buffer, size);
  } catch (...) {
    // What came before the failure is in gcount(); the next read gives none.
  }
  return in.gcount();
}

}  // namespace

std::istream& operator>>(std::istream& in, GUI& gui) {
  return load(in, gui, LoadOptions());
}

std::istream& load(std::istream& in, GUI& gui, LoadObserver* observer) {
  LoadOptions options;
  options.observer = observer;
  return load(in, gui, options);
}

std::istream& load(std::istream& in, GUI& gui, const LoadOptions& options) {
  // lodra-check's analysis, when the load or LODRA_CHECK asks for it (the
  // analysed load comes back here with an observer and no findings asked).
  if (options.findings || (!options.observer && checkAskedByEnvironment()))
    return analysedLoad(in, gui, options);
  // One load at a time in the process: a load on another thread waits for
  // the one in progress to end (the registry, its indexes and FLTK's current
  // group are shared). A load started inside another, on its thread, runs.
  ensureCatalogue();
  std::lock_guard<std::recursive_mutex> lock(vocabularyLock());
  if (ActiveLoad::innermost() && refusedAsLoading(gui, kLoadingAlready)) return in;
  gui.clear();
  gui.d_->deleteErrors();
  dropDeletedTrees();
  Fl_Group* current = Fl_Group::current();
  // An observer that throws ends the load as a throwing setter does; one
  // that throws when it is told the load has ended already has its exception
  // dropped. Nothing leaves the load by throwing.
  std::string notStarted;
  if (options.observer) {
    try {
      options.observer->loadStarted(gui);
    } catch (const std::bad_alloc&) {
      notStarted = kOutOfMemory;
    } catch (const std::exception& e) {
      notStarted = std::string("the load could not start: ") + e.what();
    } catch (...) {
      notStarted = "the load could not start: unknown exception";
    }
  }

  XML_Parser parser = XML_ParserCreate(nullptr);
  ParseContext context(gui, parser, options);
  Observed observed;
  if (options.observer) context.observed = &observed;
  // `message` is kept as it is (a static text) or copied.
  auto ended = [&context](const char* message, bool copied) {
    try {
      if (copied)
        context.report<GeneralDynamicError>(message, Error::XmlError);
      else
        context.report<GeneralStaticError>(message, Error::XmlError);
    } catch (...) {
    }
  };
  if (!parser) {
    ended(kOutOfMemory, false);
    return in;
  }
  if (!notStarted.empty()) {
    ended(notStarted.c_str(), true);
    XML_ParserFree(parser);
    return in;
  }
  // The load's globals point at this one until it ends, however it ends.
  ActiveLoad active(context);
  XML_SetUserData(parser, &context);
  setBuildingHandlers(parser);
  if (options.observer) setObservingHandlers(parser);
  // expat bounds entity expansion in bytes, from 8 MiB of text on; every few
  // of those bytes can be an element, and a widget weighs far more than its
  // text, so the bound starts early here. Real descriptions expand entities
  // far less than the hundredfold that the bound allows.
  XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, kExpansionThreshold);

  long long fed = 0;
  int piece = kPieceSize;
  for (;;) {
    void* buffer = XML_GetBuffer(parser, piece);
    if (!buffer) {
      ended(kOutOfMemory, false);
      break;
    }
    std::streamsize count = readPiece(in, static_cast<char*>(buffer), piece);
    if (fed == 0 && ((count >= 3 && std::memcmp(buffer, "\xEF\xBB\xBF", 3) == 0) ||
                     (count >= 2 && (std::memcmp(buffer, "\xFF\xFE", 2) == 0 ||
                                     std::memcmp(buffer, "\xFE\xFF", 2) == 0))))
      context.byteOrderMark = 1;
    fed += count;
    // The last piece is one of at most 3 bytes. A short read means that the
    // stream has ended or failed, so the read after a short piece of 4 bytes
    // or more gives nothing and is the last; the flag never decides what a
    // document holds, only whether expat is told of the end one read sooner.
    bool last = count <= 3;
    if (XML_ParseBuffer(parser, static_cast<int>(count), last) == XML_STATUS_ERROR) {
      if (context.stoppedAt)
        ended(context.stopMessage.c_str(), true);
      else
        ended(XML_ErrorString(XML_GetErrorCode(parser)), false);
      break;
    }
    if (last) break;
    piece = nextPieceSize(parser, fed);
  }
  context.closeOpenElements();
  XML_ParserFree(parser);
  Fl_Group::current(current);
  gui.d_->watchTops();
  return in;
}

}  // namespace lodra
