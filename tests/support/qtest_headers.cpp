// Compiled only to precompile the headers the Qt Test programs share.
namespace captrix::test {
void QtTestHeadersCompiled() {}
}  // namespace captrix::test
