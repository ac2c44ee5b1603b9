// The extension tags of FLTK 1.3 classes whose content comes from nested
// elements or from a text: textDisplay, textEditor, tree, treeItem,
// inputChoice and checkBrowser.
#ifndef LODRA_CATALOGUE_ITEMTAGS_H
#define LODRA_CATALOGUE_ITEMTAGS_H

namespace lodra {

// Defines them through <lodra/Vocabulary.h>; called by defineExtensions().
void defineItemTags();

}  // namespace lodra

#endif
