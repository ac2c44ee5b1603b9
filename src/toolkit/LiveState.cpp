/*
 * Compares two builds of a widget, `before` and `after`, and carries what differs between them to
 * a third, live one. applicable() tells whether the two differ in something that applyChanges()
 * has no step for, such as an image or a layout's margins; applyChanges() then sets the differing
 * values on the live widget one by one. Separately, keep() takes what a person has done in a
 * widget (text, selection, page, scroll position, window place) into a Kept, and restore() puts
 * that into a widget, limited to what its range or entries now allow. entriesChanged() uses the
 * pair around childrenDone(), so keep() has to come first.
 */
#include "toolkit/LiveState.h"

#include <cstdlib>
#include <cstring>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Window.H>
#include <FL/Fl_Wizard.H>

#include "toolkit/Containers.h"
#include "toolkit/Fltk13Widgets.h"
#include "toolkit/ItemWidgets.h"
#include "toolkit/Label.h"
#include "toolkit/Layout.h"
#include "toolkit/Menus.h"
#include "toolkit/WidgetState.h"

namespace lodra::toolkit {

// Clears `nested` first, so a vector used again holds this widget's children alone, and stays
// empty for a widget without a child container. The children come in the group's own order.
// Scrollbars are left out because FLTK lists them as children of scroll groups and browsers,
// though nobody nested them there.
void nestedWidgets(Fl_Widget* widget, std::vector<Fl_Widget*>& nested) {
  nested.clear();
  Fl_Group* group = childContainer(widget);
  if (!group) return;
  // Only scroll groups and browsers keep scrollbars among their children.
  bool scrollbars = dynamic_cast<Fl_Scroll*>(group) || dynamic_cast<Fl_Browser_*>(group);
  for (int i = 0; i < group->children(); ++i) {
    Fl_Widget* child = group->child(i);
    if (!scrollbars || !isBuiltIn(child)) nested.push_back(child);
  }
}

namespace {

// The path of a tree item as Fl_Tree::find_item reads it.
std::string pathOf(const Fl_Tree* tree, const Fl_Tree_Item* item) {
  // A path that does not fit the buffer makes item_pathname() return an error, and the empty
  // string given then is what restore() skips: such an item loses its selection and no other item
  // is selected in its place.
  char path[1024];
  if (tree->item_pathname(path, sizeof path, item) != 0) return std::string();
  return path;
}

// Fl_Group::find() gives children() for a widget it does not hold: with three children a stranger
// yields 3, which becomes -1 here. -1 also stands for no child at all, and restore() leaves the
// page alone for it.
int childIndex(Fl_Group* group, const Fl_Widget* child) {
  if (!child) return -1;
  int index = group->find(child);
  return index < group->children() ? index : -1;
}

// A null string equals only another null, so going from no tooltip to an empty one counts as a
// change; strcmp() must not be reached with a null.
bool same(const char* a, const char* b) {
  if (!a || !b) return a == b;
  return std::strcmp(a, b) == 0;
}

// A top-level window's place and size are the person's.
bool topLevel(const Fl_Widget* w) {
  // as_window() only asks what the widget is, so taking the const away changes nothing. A window
  // nested in another has a parent and is treated like an ordinary child.
  return const_cast<Fl_Widget*>(w)->as_window() && !w->parent();
}

// Pages that a tab group or wizard shows and hides as it is used.
bool page(const Fl_Widget* w) {
  const Fl_Group* parent = w->parent();
  return parent && (dynamic_cast<const Fl_Tabs*>(parent) || dynamic_cast<const Fl_Wizard*>(parent));
}

// Two widgets without a State are alike, but one with and one without differ, even if the State
// holds nothing but defaults. The fields are listed by hand: a field added to State has to be
// added here too, or applicable() will not notice when it changes.
bool sameState(const State* a, const State* b) {
  if (!a || !b) return a == b;
  return a->selected == b->selected && a->value == b->value && a->clickToFocus == b->clickToFocus &&
         a->vertical == b->vertical && a->set == b->set && a->labelsize == b->labelsize &&
         a->textsize == b->textsize && a->leading == b->leading && a->textcolor == b->textcolor &&
         a->textfont == b->textfont && a->selectionTextcolor == b->selectionTextcolor &&
         a->buttoncolor == b->buttoncolor && a->highlightColor == b->highlightColor &&
         a->highlightTextcolor == b->highlightTextcolor && a->scrollbarWidth == b->scrollbarWidth &&
         a->sliderSize == b->sliderSize && a->tickSize == b->tickSize &&
         a->pagesize == b->pagesize && a->style == b->style && a->shortcut == b->shortcut &&
         a->fileImage == b->fileImage && a->imageFileUnreadable == b->imageFileUnreadable &&
         a->menuToggle == b->menuToggle && a->menuRadio == b->menuRadio;
}

// Needs both widgets to be of the same class with the same number of children: only `before` is
// tested with dynamic_cast, and its child count is used to index the children of both.
bool sameLayout(Fl_Widget* before, Fl_Widget* after) {
  auto* a = dynamic_cast<Layout*>(before);
  if (!a) return true;
  auto* b = static_cast<Layout*>(after);
  for (int side = 0; side < 4; ++side)
    if (a->margin(side) != b->margin(side)) return false;
  if (a->fillsParent() != b->fillsParent()) return false;
  int n = a->children();
  if (auto* fa = dynamic_cast<Flex*>(a)) {
    auto* fb = static_cast<Flex*>(b);
    if (fa->gap() != fb->gap()) return false;
    // The fixed sizes are looked up by child pointer, and the two builds have different children,
    // so they are paired by index: child 0 of one with child 0 of the other.
    for (int i = 0; i < n; ++i)
      if (fa->fixed(fa->child(i)) != fb->fixed(fb->child(i))) return false;
  }
  if (auto* ga = dynamic_cast<Grid*>(a)) {
    auto* gb = static_cast<Grid*>(b);
    if (ga->rows() != gb->rows() || ga->cols() != gb->cols()) return false;
    for (int i = 0; i < n; ++i) {
      const Grid::Cell* ca = ga->cellOf(ga->child(i));
      const Grid::Cell* cb = gb->cellOf(gb->child(i));
      // A child may have no cell recorded. Null in both builds is no difference and goes on to the
      // next child; null in only one is a difference, and neither may be read below.
      if (!ca || !cb) {
        if (ca != cb) return false;
        continue;
      }
      if (ca->row != cb->row || ca->col != cb->col || ca->rowspan != cb->rowspan ||
          ca->colspan != cb->colspan || ca->align != cb->align)
        return false;
    }
  }
  return true;
}

// The lines of a browser or the entries of a menu that are not made from
// nested widgets (a program's own, which a description does not make).
bool sameOwnLines(Fl_Widget* before, Fl_Widget* after) {
  if (auto* a = dynamic_cast<Fl_Menu_*>(before)) {
    auto* b = static_cast<Fl_Menu_*>(after);
    if (!dynamic_cast<MenuBase*>(before)) return a->size() == b->size();
  }
  return true;
}

}  // namespace

// The first class that matches decides the kind, and a widget that matches none gives a Kept as it
// was constructed. Nothing in the widget is changed.
Kept keep(Fl_Widget* w) {
  Kept k;
  if (auto* spinner = dynamic_cast<Fl_Spinner*>(w)) {
    k.kind = Kept::Number;
    k.number = spinner->value();
  } else if (auto* inputChoice = dynamic_cast<Fl_Input_Choice*>(w)) {
    k.kind = Kept::Text;
    k.text = inputChoice->value() ? inputChoice->value() : "";
    k.position = inputChoice->input()->position();
    k.mark = inputChoice->input()->mark();
  } else if (auto* input = dynamic_cast<Fl_Input_*>(w)) {
    k.kind = Kept::Text;
    k.text = input->value() ? input->value() : "";
    k.position = input->position();
    k.mark = input->mark();
  } else if (auto* text = dynamic_cast<Fl_Text_Display*>(w)) {
    if (!text->buffer()) return k;
    k.kind = Kept::Text;
    // Fl_Text_Buffer::text() returns a malloc'ed copy that belongs to the caller, so it is copied
    // into the string and freed here.
    char* all = text->buffer()->text();
    k.text = all ? all : "";
    std::free(all);
    k.position = text->insert_position();
  } else if (auto* valuator = dynamic_cast<Fl_Valuator*>(w)) {
    // A progress bar's value is the program's, like its label.
    if (dynamic_cast<Fl_Progress*>(w)) return k;
    k.kind = Kept::Number;
    k.number = valuator->value();
  } else if (auto* button = dynamic_cast<Fl_Button*>(w)) {
    k.kind = Kept::Pressed;
    k.index = button->value();
  } else if (auto* checks = dynamic_cast<Fl_Check_Browser*>(w)) {
    // Fl_Check_Browser derives from Fl_Browser_ and not from Fl_Browser, so the next branch would
    // not catch it. Its kept lines are the checked ones, while for an Fl_Browser they are the
    // selected ones; both count from 1.
    k.kind = Kept::Lines;
    for (int i = 1; i <= checks->nitems(); ++i)
      if (checks->checked(i)) k.lines.push_back(i);
    // position() is how far the list is scrolled, in pixels, and not a line number.
    k.index = checks->position();
  } else if (auto* browser = dynamic_cast<Fl_Browser*>(w)) {
    k.kind = Kept::Lines;
    for (int i = 1; i <= browser->size(); ++i)
      if (browser->selected(i)) k.lines.push_back(i);
    k.index = browser->position();
  } else if (auto* tree = dynamic_cast<Fl_Tree*>(w)) {
    k.kind = Kept::TreeItems;
    for (Fl_Tree_Item* item = tree->first_selected_item(); item;
         item = tree->next_selected_item(item))
      k.paths.push_back(pathOf(tree, item));
  } else if (auto* tabs = dynamic_cast<Fl_Tabs*>(w)) {
    k.kind = Kept::Page;
    k.index = childIndex(tabs, tabs->value());
  } else if (auto* wizard = dynamic_cast<Fl_Wizard*>(w)) {
    k.kind = Kept::Page;
    k.index = childIndex(wizard, wizard->value());
  } else if (auto* scroll = dynamic_cast<Fl_Scroll*>(w)) {
    k.kind = Kept::Scrolled;
    k.x = scroll->xposition();
    k.y = scroll->yposition();
  } else if (auto* choice = dynamic_cast<Fl_Choice*>(w)) {
    k.kind = Kept::Entry;
    k.index = choice->value();
  } else if (topLevel(w)) {
    k.kind = Kept::Place;
    k.x = w->x();
    k.y = w->y();
    k.w = w->w();
    k.h = w->h();
    k.index = static_cast<Fl_Window*>(w)->shown() ? 1 : 0;
  }
  return k;
}

// The kind chooses the step and the class is tested again, so text kept from an input can go into
// a text display, while a Kept that does not suit the widget changes nothing. The values are set
// without running the widgets' callbacks, which a program would take for something the person did.
void restore(Fl_Widget* w, const Kept& k) {
  switch (k.kind) {
    case Kept::Nothing:
      return;
    case Kept::Text:
      if (auto* inputChoice = dynamic_cast<Fl_Input_Choice*>(w)) {
        inputChoice->value(k.text.c_str());
        // Setting the text moves the cursor, so the cursor and mark go in after it; the same holds
        // for the two branches below. FLTK limits a position beyond the end of a shorter text to
        // its end.
        inputChoice->input()->position(k.position, k.mark);
      } else if (auto* input = dynamic_cast<Fl_Input_*>(w)) {
        input->value(k.text.c_str(), static_cast<int>(k.text.size()));
        input->position(k.position, k.mark);
      } else if (auto* text = dynamic_cast<Fl_Text_Display*>(w)) {
        if (!text->buffer()) return;
        text->buffer()->text(k.text.c_str());
        text->insert_position(k.position);
        text->show_insert_position();
      }
      return;
    case Kept::Number:
      if (auto* spinner = dynamic_cast<Fl_Spinner*>(w)) {
        double v = k.number;
        // The range may have become narrower since the value was kept: 80 put into a spinner that
        // now runs from 1 to 50 becomes 50.
        if (v < spinner->minimum()) v = spinner->minimum();
        if (v > spinner->maximum()) v = spinner->maximum();
        spinner->value(v);
      } else if (auto* valuator = dynamic_cast<Fl_Valuator*>(w)) {
        valuator->value(valuator->clamp(k.number));
      }
      return;
    case Kept::Pressed:
      if (auto* button = dynamic_cast<Fl_Button*>(w)) button->value(k.index);
      return;
    case Kept::Lines:
      if (auto* checks = dynamic_cast<Fl_Check_Browser*>(w)) {
        checks->check_none();
        for (int line : k.lines)
          if (line <= checks->nitems()) checks->checked(line, 1);
        checks->position(k.index);
      } else if (auto* browser = dynamic_cast<Fl_Browser*>(w)) {
        browser->deselect();
        for (int line : k.lines)
          if (line <= browser->size()) browser->select(line, 1);
        browser->position(k.index);
      }
      return;
    case Kept::TreeItems:
      if (auto* tree = dynamic_cast<Fl_Tree*>(w)) {
        // The 0 here and in select() keeps the tree from calling its callback. Items are found by
        // path, so one that was renamed or moved is not selected again.
        tree->deselect_all(nullptr, 0);
        for (const std::string& path : k.paths)
          if (Fl_Tree_Item* item = path.empty() ? nullptr : tree->find_item(path.c_str()))
            tree->select(item, 0);
      }
      return;
    case Kept::Page:
      if (k.index < 0) return;
      if (auto* tabs = dynamic_cast<Fl_Tabs*>(w)) {
        if (k.index < tabs->children()) tabs->value(tabs->child(k.index));
      } else if (auto* wizard = dynamic_cast<Fl_Wizard*>(w)) {
        if (k.index < wizard->children()) showChild(wizard, wizard->child(k.index));
      }
      return;
    case Kept::Scrolled:
      if (auto* scroll = dynamic_cast<Fl_Scroll*>(w)) scroll->scroll_to(k.x, k.y);
      return;
    case Kept::Entry:
      if (auto* choice = dynamic_cast<Fl_Choice*>(w))
        if (k.index >= 0 && k.index < choice->size() - 1) choice->value(k.index);
      return;
    case Kept::Place:
      if (topLevel(w)) {
        auto* window = static_cast<Fl_Window*>(w);
        // Only place and size are put back; whether the window was shown is in `index`, and this
        // step neither shows nor hides it.
        window->resize(k.x, k.y, k.w, k.h);  // a new place is kept when it is shown
      }
      return;
  }
}

// Images are compared by pointer, so the same picture loaded into two image objects counts as a
// difference. `before` and `after` must be of the same class, as sameLayout() casts one on the
// strength of the other.
bool applicable(Fl_Widget* before, Fl_Widget* after) {
  return before->image() == after->image() && before->deimage() == after->deimage() &&
         sameState(peekState(before), peekState(after)) && sameLayout(before, after) &&
         sameOwnLines(before, after);
}

// A value is set only where `before` and `after` differ, whatever the live widget has now. If both
// builds say label "A" and the program has since made it "B", "B" stays; if `after` says "C", the
// live label becomes "C". All three widgets must be of the same class, since the class is tested
// on `before` and the others are cast to match. Returns whether anything was set.
bool applyChanges(Fl_Widget* live, Fl_Widget* before, Fl_Widget* after) {
  bool changed = false;
  auto apply = [&changed](bool differs, auto give) {
    if (!differs) return;
    give();
    changed = true;
  };
  Fl_Widget* a = after;
  Fl_Widget* b = before;
  apply(!same(writtenLabel(b), writtenLabel(a)), [&] { label(live, writtenLabel(a)); });
  // The live widget gets its own copy of the tooltip, so it does not depend on how long `after`
  // lives.
  apply(!same(b->tooltip(), a->tooltip()), [&] { live->copy_tooltip(a->tooltip()); });
  apply(b->labeltype() != a->labeltype(), [&] { live->labeltype(a->labeltype()); });
  apply(b->labelfont() != a->labelfont(), [&] { live->labelfont(a->labelfont()); });
  apply(b->labelsize() != a->labelsize(), [&] { live->labelsize(a->labelsize()); });
  apply(b->labelcolor() != a->labelcolor(), [&] { live->labelcolor(a->labelcolor()); });
  apply(b->align() != a->align(), [&] { live->align(a->align()); });
  apply(b->box() != a->box(), [&] { live->box(a->box()); });
  apply(b->color() != a->color(), [&] { live->color(a->color()); });
  apply(b->selection_color() != a->selection_color(),
        [&] { live->selection_color(a->selection_color()); });
  apply(b->type() != a->type(), [&] { live->type(a->type()); });
  apply(b->when() != a->when(), [&] { live->when(a->when()); });
  // active() is the widget's own flag, so a widget that is greyed only because its group is
  // inactive shows no difference here.
  apply(b->active() != a->active(), [&] {
    if (a->active())
      live->activate();
    else
      live->deactivate();
  });
  // Which page is visible follows from the person's choice of tab, and setting it from `after`
  // would turn the page under them. A top-level window is likewise neither shown nor hidden here,
  // nor moved below.
  if (!topLevel(a) && !page(a))
    apply(b->visible() != a->visible(), [&] {
      if (a->visible())
        live->show();
      else
        live->hide();
    });
  if (!topLevel(a))
    apply(b->x() != a->x() || b->y() != a->y() || b->w() != a->w() || b->h() != a->h(), [&] {
      live->resize(a->x(), a->y(), a->w(), a->h());
      // A group remembers its children's places for its own resizing. Without init_sizes() the
      // next resize of the parent would work from the old place and undo this one.
      if (Fl_Group* parent = live->parent()) parent->init_sizes();
    });
  if (auto* vb = dynamic_cast<Fl_Valuator*>(b)) {
    auto* va = static_cast<Fl_Valuator*>(a);
    auto* vl = static_cast<Fl_Valuator*>(live);
    apply(vb->minimum() != va->minimum() || vb->maximum() != va->maximum(), [&] {
      vl->bounds(va->minimum(), va->maximum());
      // The live value stays unless the new bounds exclude it: 30 stays 30 when 0 to 100 becomes 0
      // to 50, while 80 becomes 50.
      if (!dynamic_cast<Fl_Progress*>(live)) vl->value(vl->clamp(vl->value()));
    });
    apply(vb->step() != va->step(), [&] { vl->step(va->step()); });
    if (dynamic_cast<Fl_Progress*>(b))
      apply(vb->value() != va->value(), [&] { vl->value(va->value()); });
  }
  if (auto* sb = dynamic_cast<Fl_Slider*>(b)) {
    auto* sa = static_cast<Fl_Slider*>(a);
    apply(sb->slider_size() != sa->slider_size(),
          [&] { static_cast<Fl_Slider*>(live)->slider_size(sa->slider_size()); });
  }
  if (auto* sb = dynamic_cast<Fl_Spinner*>(b)) {
    auto* sa = static_cast<Fl_Spinner*>(a);
    auto* sl = static_cast<Fl_Spinner*>(live);
    apply(sb->minimum() != sa->minimum() || sb->maximum() != sa->maximum(), [&] {
      sl->range(sa->minimum(), sa->maximum());
      double v = sl->value();
      sl->value(v < sa->minimum() ? sa->minimum() : v > sa->maximum() ? sa->maximum() : v);
    });
    apply(sb->step() != sa->step(), [&] { sl->step(sa->step()); });
  }
  if (auto* bb = dynamic_cast<Fl_Button*>(b)) {
    auto* ba = static_cast<Fl_Button*>(a);
    auto* bl = static_cast<Fl_Button*>(live);
    apply(bb->shortcut() != ba->shortcut(), [&] { bl->shortcut(ba->shortcut()); });
    apply(bb->down_box() != ba->down_box(), [&] { bl->down_box(ba->down_box()); });
  }
  // The text values of the classes that have them.
  auto texts = [&](auto* tb, auto* ta, auto* tl) {
    apply(tb->textfont() != ta->textfont(), [&] { tl->textfont(ta->textfont()); });
    apply(tb->textsize() != ta->textsize(), [&] { tl->textsize(ta->textsize()); });
    apply(tb->textcolor() != ta->textcolor(), [&] { tl->textcolor(ta->textcolor()); });
  };
  if (auto* ib = dynamic_cast<Fl_Input_*>(b)) {
    auto* ia = static_cast<Fl_Input_*>(a);
    auto* il = static_cast<Fl_Input_*>(live);
    texts(ib, ia, il);
    apply(ib->cursor_color() != ia->cursor_color(), [&] { il->cursor_color(ia->cursor_color()); });
    apply(ib->maximum_size() != ia->maximum_size(), [&] { il->maximum_size(ia->maximum_size()); });
    apply(ib->shortcut() != ia->shortcut(), [&] { il->shortcut(ia->shortcut()); });
  } else if (auto* db = dynamic_cast<Fl_Text_Display*>(b)) {
    texts(db, static_cast<Fl_Text_Display*>(a), static_cast<Fl_Text_Display*>(live));
  } else if (auto* rb = dynamic_cast<Fl_Browser_*>(b)) {
    texts(rb, static_cast<Fl_Browser_*>(a), static_cast<Fl_Browser_*>(live));
  } else if (auto* mb = dynamic_cast<Fl_Menu_*>(b)) {
    auto* ma = static_cast<Fl_Menu_*>(a);
    auto* ml = static_cast<Fl_Menu_*>(live);
    texts(mb, ma, ml);
    apply(mb->down_box() != ma->down_box(), [&] { ml->down_box(ma->down_box()); });
  }
  if (changed) live->redraw();
  return changed;
}

// Being an EntryHolder is not enough: it must also hold items only, or be a Tree or an
// InputChoice.
bool makesEntries(Fl_Widget* container) {
  auto* holder = dynamic_cast<EntryHolder*>(container);
  return holder && (holder->itemsOnly() || dynamic_cast<Tree*>(container) ||
                    dynamic_cast<InputChoice*>(container));
}

void entriesChanged(Fl_Widget* container) {
  Kept kept = keep(container);
  childrenDone(container);
  restore(container, kept);
  container->redraw();
}

}  // namespace lodra::toolkit
