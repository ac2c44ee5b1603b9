// Documents and definitions made during static initialisation, in a
// translation unit of the program that may be initialised before lodra's.
#include <sstream>

#include <FL/Fl_Box.H>

#include <lodra/GUI.h>
#include <lodra/Vocabulary.h>

#include "static/Early.h"

namespace {

std::istringstream text(
    "<window w='200' h='100'>"
    "<button id='ok' label='OK'/><spinner id='count' minimum='1' maximum='9'/>"
    "<earlyBox id='box' label='made early'/></window>");

// A tag of the program's, defined before the document is loaded.
const lodra::Definition boxDefined = lodra::defineLeaf<Fl_Box>("earlyBox", "widget");

}  // namespace

lodra::GUI early(text);

bool earlyTagDefined() {
  return boxDefined == lodra::Definition::Defined;
}
