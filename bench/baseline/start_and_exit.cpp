// A program that only starts and exits: the floor under every whole-document run.
int main() { return 0; }
