// Placeholder until the Qt front end is built.
int main() { return 0; }
