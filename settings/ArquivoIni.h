// The settings file "DATIVA_II.INI": sections of "key=value" lines in Windows-1252 with CR LF
// line ends, read and written the way the platform's private-profile files are. Section and
// key names match without regard to case; the first of two equal sections or keys counts.
// Writing one key leaves every other byte of the file as it was (other sections, comments,
// blank lines, order, line ends) and goes through a temporary file renamed over the old one.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace dativa {

class ArquivoIni {
public:
    explicit ArquivoIni(std::filesystem::path caminho) : caminho_(std::move(caminho)) {}

    const std::filesystem::path& Caminho() const { return caminho_; }

    // False when the file is there but cannot be read as a file (a folder, a FIFO, no read
    // permission): it then reads as empty and is never rewritten. A missing file is readable.
    bool Legivel() const;

    // The value (UTF-8) of a key, blanks around it and one pair of enclosing quotes removed;
    // nullopt when the file, the section or the key is missing.
    std::optional<std::string> Le(const std::string& secao, const std::string& chave) const;
    std::string Le(const std::string& secao, const std::string& chave,
                   const std::string& padrao) const;

    // Sets a key, adding the key to its section or the section to the end of the file when
    // missing, and creating the file and its folder when missing. False, with the file as it
    // was, when a name or the value would break the file's lines (a line end, "=" or "]" in a
    // name) or the file cannot be read or written. Through a symbolic link the file it points
    // to is changed.
    bool Grava(const std::string& secao, const std::string& chave, const std::string& valor);

private:
    std::filesystem::path caminho_;
};

// "$DATIVA_II_INI" when set, else "$XDG_CONFIG_HOME/DATIVA_II.INI", else
// "~/.config/DATIVA_II.INI".
std::filesystem::path CaminhoIni();

// Section "COMUNICACAO" of the program's settings file. A settings file that cannot be read
// gives the defaults, and one that cannot be written keeps nothing: each says so once, in a
// warning through the program's message function, and the program goes on.
// Key "PORTA" (default "2"): 1..4, or 0 when the value is no port number.
int LePortaIni();
// Whether "PORTA" is in the file: it is not before a port has ever opened (a first start).
bool PortaIniGravada();
// Rewrites "PORTA" with the port just opened.
bool GravaPortaIni(int porta);
// Key "DEBUG" (default "FALSE"): debug mode unless it is exactly "FALSE".
bool LeModoDebugIni();

// Keys "COM1".."COM4" of section "PORTAS": the device each port name stands for, empty where
// the file sets none.
std::array<std::string, 4> LePortasMapeadasIni();

// Copies keys "COM1".."COM4" of section "PORTAS" into the environment variables
// COMLINKA_COM1..COMLINKA_COM4 through which the communication library finds each port's
// device; keys that are missing or empty leave their variable alone.
void CopiaPortasParaAmbiente();

}  // namespace dativa
