// The files a request needs, built into the program as this library's
// resources (:/comparison/); the library holds no code of its own.
