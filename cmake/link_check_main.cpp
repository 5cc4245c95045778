// Linked with every object of one library and only the libraries it names as its own, so that a
// call from that library into a component above it fails the build.
int main() {
    return 0;
}
