// Undoing definitions: what a vocabulary plugin defined is taken back whole
// when its entry point fails.
#ifndef LODRA_FACTORIES_CHECKPOINT_H
#define LODRA_FACTORIES_CHECKPOINT_H

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <lodra/Factory.h>

namespace lodra {

// The vocabulary as it stood when the checkpoint was made. restore() puts
// back the registry, every attribute table the registry reached then and the
// names programs added; factories defined since stay alive (nothing reaches
// them), since what a definition kept (a style, a kind) may point at them.
// Made and restored under vocabularyLock().
class VocabularyCheckpoint {
 public:
  VocabularyCheckpoint();
  void restore();
  // Whether anything was defined since.
  bool changed() const;

 private:
  TagRegistry registry_;
  std::vector<std::pair<HierarhyWidgetFactory*, AttributeTable>> tables_;
  std::vector<std::pair<HierarhyWidgetFactory*, AttributeTable>> extensions_;
  std::set<std::pair<const HierarhyWidgetFactory*, std::string>> programNames_;
  std::uint64_t generation_;
};

// While not null, every definition that is refused is noted here as
// "\"tag\": why" or "\"tag.name\": why".
extern std::vector<std::string>* refusedDefinitions;

}  // namespace lodra

#endif
