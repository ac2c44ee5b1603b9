// The hash table under the tag, attribute and id indexes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/Bytes.h"
#include "support/HashTable.h"

namespace {

struct Slot {
  const char* key;
  int value;
};

}  // namespace

TEST(HashTable, FindsExactlyTheKeysInsertedThroughGrowthAndClear) {
  lodra::HashTable<Slot> table;
  EXPECT_EQ(table.find("a"), nullptr);  // an empty table has no slots at all
  // Keys that share prefixes and differ in one byte, in a scrambled order,
  // against an ordered map as the reference.
  std::vector<std::string> keys;
  for (int i = 0; i < 3000; ++i)
    keys.push_back("k" + std::to_string((i * 7919) % 3000));
  keys.push_back("");
  keys.push_back(std::string(10000, 'x'));
  for (int round = 0; round < 2; ++round) {
    std::map<std::string, int> reference;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      bool added = false;
      Slot& slot = table.insert(keys[i].c_str(), &added);
      EXPECT_EQ(added, !reference.count(keys[i])) << keys[i];
      EXPECT_EQ(slot.value, added ? 0 : reference[keys[i]]);  // a new slot is value-initialised
      slot.value = static_cast<int>(i) + 1;
      reference[keys[i]] = slot.value;
    }
    table.insert("k7").value = -7;  // an existing key keeps its slot
    reference["k7"] = -7;
    EXPECT_EQ(table.size(), reference.size());
    EXPECT_EQ(table.capacity() & (table.capacity() - 1), 0u);
    EXPECT_LE(5 * table.size(), 4 * table.capacity());
    std::size_t seen = 0;
    for (std::size_t i = 0; i < table.capacity(); ++i) {
      const Slot& s = table.slots()[i];
      if (!s.key) continue;
      ++seen;
      EXPECT_EQ(reference.at(s.key), s.value) << s.key;
      EXPECT_EQ(table.find(s.key), &s);
    }
    EXPECT_EQ(seen, reference.size());
    for (const char* missing : {"k3000", "K1", "k", "k10 ", "x"})
      EXPECT_EQ(table.find(missing), nullptr) << missing;
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find("k1"), nullptr);
  }
}

TEST(HashTable, ReserveKeepsATableFilledOnceAtMostHalfFull) {
  lodra::HashTable<Slot> table;
  table.reserve(100);
  std::size_t capacity = table.capacity();
  EXPECT_GE(capacity, 200u);
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i)
    keys.push_back("name" + std::to_string(i));
  for (const std::string& k : keys)
    table.insert(k.c_str()).value = 1;
  EXPECT_EQ(table.capacity(), capacity);  // no growth while filling
  for (const std::string& k : keys)
    ASSERT_NE(table.find(k.c_str()), nullptr) << k;
  table.reserve(10);  // never shrinks
  EXPECT_EQ(table.capacity(), capacity);
}

// Every length the inline paths cover and beyond, with a difference at each
// position: the two loads from each end must together see every byte, and
// copies must write exactly the bytes given.
TEST(Bytes, SameAndCopyForEveryLengthAndEveryPosition) {
  for (std::size_t n = 0; n <= 24; ++n) {
    SCOPED_TRACE(n);
    std::vector<char> a(n + 2), b(n + 2);
    for (std::size_t i = 0; i < n + 2; ++i)
      a[i] = b[i] = static_cast<char>('a' + i);
    b[n] = '#';  // just past the bytes compared
    EXPECT_TRUE(lodra::sameBytes(a.data() + 1, b.data() + 1, n - (n > 0)));
    EXPECT_TRUE(lodra::sameBytes(a.data(), b.data(), n));
    for (std::size_t i = 0; i < n; ++i) {
      b[i] ^= 1;
      EXPECT_FALSE(lodra::sameBytes(a.data(), b.data(), n)) << i;
      b[i] ^= 1;
    }
    std::vector<char> to(n + 2, '*');
    lodra::copyBytes(to.data() + 1, a.data(), n);
    EXPECT_EQ(to[0], '*');
    EXPECT_EQ(to[n + 1], '*');
    EXPECT_EQ(std::string(to.data() + 1, n), std::string(a.data(), n));
  }
}
