// The driver of the tree that tests/layering/layering.sh must refuse.
