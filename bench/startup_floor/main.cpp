// Does nothing, linked against the same shared libraries as arviewer: timed
// as a process, it is what loading those libraries costs at start-up, the
// floor under `arviewer --help`.
int main() {
  return 0;
}
