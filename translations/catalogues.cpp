// The program's catalogues are this library's resources (:/translations/);
// the library holds no code of its own.
