// A library that looks like a language pack but lacks "GetStr".
extern "C" __attribute__((visibility("default"))) const char* GetString(int, unsigned char) {
    return "wrong export";
}
