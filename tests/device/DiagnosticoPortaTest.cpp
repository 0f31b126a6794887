/*
 * Tests how a port name becomes a device path, why a device does not open, the text the user reads
 * about it, and how a running process is found by name. Some cases use the real file system and a
 * locked pseudo-terminal, others hand `Diagnostica` the facts directly, and the last one uses a
 * small process tree built in a folder. The fixture saves and restores COMLINKA_COM2, makes a
 * scratch folder per process that is removed afterwards, and restores any replaced texts.
 */
#include "DiagnosticoPorta.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Textos.h"

namespace dativa {
namespace {

// Keeps COMLINKA_COM2 as the caller had it.
class DiagnosticoPortaTest : public ::testing::Test {
protected:
    // The variable is saved before the test changes it. The folder name carries the pid so that
    // concurrent runs do not share a folder.
    void SetUp() override {
        if (const char* v = std::getenv("COMLINKA_COM2")) salvo_ = v;
        pasta_ = std::filesystem::temp_directory_path() /
                 ("diagnostico_porta_" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta_);
    }
    // An unset variable is put back as unset, not as empty. `RestauraTextos` undoes any text a
    // test replaced.
    void TearDown() override {
        if (salvo_)
            setenv("COMLINKA_COM2", salvo_->c_str(), 1);
        else
            unsetenv("COMLINKA_COM2");
        std::filesystem::remove_all(pasta_);
        RestauraTextos();
    }
    std::filesystem::path pasta_;

private:
    // An empty optional means the variable was absent, which is different from a variable set to
    // an empty string.
    std::optional<std::string> salvo_;
};

TEST_F(DiagnosticoPortaTest, PortNamesResolveAsTheLibraryDoes) {
    // When the variable is set, it decides the device for COM2.
    setenv("COMLINKA_COM2", "/tmp/tessel", 1);
    EXPECT_EQ(DispositivoDaPorta("COM2"), "/tmp/tessel");
    unsetenv("COMLINKA_COM2");
    // Without the variable, COM2 becomes /dev/ttyUSB1 when that exists, otherwise /dev/ttyS1. The
    // test reads the same file system, so it holds on any machine.
    const std::string esperado =
        std::filesystem::exists("/dev/ttyUSB1") ? "/dev/ttyUSB1" : "/dev/ttyS1";
    EXPECT_EQ(DispositivoDaPorta("COM2"), esperado);
    // Anything not matched as a port name comes back unchanged: a path, COM0, a non-digit, lower
    // case, and a bare COM.
    for (const char* caminho : {"/dev/ttyACM0", "COM0", "COMx", "com1", "COM"})
        EXPECT_EQ(DispositivoDaPorta(caminho), caminho);
}

// Each reason a port stays closed, with the text the user reads after the library's error word.
TEST_F(DiagnosticoPortaTest, TellsTheDeviceAndWhyItDoesNotOpen) {
    // Never created, since the folder is new.
    const std::string ausente = (pasta_ / "ttyUSB9").string();
    const std::string arquivo = (pasta_ / "texto").string();
    // A regular file: it exists but is not a serial port.
    std::ofstream(arquivo) << "não é uma porta";

    // A pseudo-terminal held by another instance: open and locked, as the library holds it.
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(::grantpt(mestre), 0);
    ASSERT_EQ(::unlockpt(mestre), 0);
    const std::string pty = ::ptsname(mestre);
    const int outro = ::open(pty.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(outro, 0);
    // The pty itself, by a path of 256 bytes (slashes repeated).
    const std::string longo = "/dev/pts" + std::string(256 - pty.size(), '/') +
                              pty.substr(std::string("/dev/pts").size());
    // One component of 256 bytes. The count in the text is the whole path's length, not the
    // component's.
    const std::string componenteLongo = (pasta_ / std::string(256, 'x')).string();

    const struct {
        std::string porta;
        bool travado;
        MotivoPorta motivo;
        std::string texto;
    } casos[] = {
        {ausente, false, MotivoPorta::Inexistente,
         "Dispositivo " + ausente +
             ": não existe. Verifique se o adaptador está ligado e se a porta escolhida é a "
             "dele."},
        {arquivo, false, MotivoPorta::NaoSerial,
         "Dispositivo " + arquivo + ": não é uma porta serial."},
        {pty, true, MotivoPorta::Ocupado,
         "Dispositivo " + pty +
             ": em uso por outro programa. Feche esse programa e escolha a porta de novo."},
        {pty, false, MotivoPorta::Nenhum, "Dispositivo " + pty + "."},
        // Longer than the library holds, or one name longer than the file system takes.
        {longo, false, MotivoPorta::NomeLongo,
         "Dispositivo " + longo +
             ": nome longo demais (256 bytes). Use um nome mais curto ou "
             "uma ligação simbólica."},
        {componenteLongo, false, MotivoPorta::NomeLongo,
         "Dispositivo " + componenteLongo + ": nome longo demais (" +
             std::to_string(componenteLongo.size()) +
             " bytes). Use um nome mais curto ou uma ligação simbólica."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The lock is set before each diagnosis. The Ocupado row locks the pty and the next row
        // unlocks it, so row order matters.
        ASSERT_EQ(::flock(outro, c.travado ? LOCK_EX : LOCK_UN), 0);
        const DiagnosticoPorta d = DiagnosticaPorta(c.porta);
        // The device is reported as given, slash padding and all.
        EXPECT_EQ(d.dispositivo, c.porta);
        EXPECT_EQ(d.motivo, c.motivo);
        EXPECT_EQ(TextoDiagnosticoPorta(d), c.texto);
    }
    ::close(outro);
    ::close(mestre);
}

// Permission is refused to the user, never to the root the tests run as, and brltty does not
// run here: the diagnosis is made from the facts given.
TEST_F(DiagnosticoPortaTest, SaysWhatTheSystemShowsAndTheOneLineThatFixesIt) {
    const std::string usb = "/dev/ttyUSB0";
    // Each case starts from a terminal device and changes only the fields under test.
    const auto fatos = [](auto muda) {
        FatosDispositivo f;
        f.terminal = true;
        muda(f);
        return f;
    };
    const struct {
        const char* nome;
        FatosDispositivo fatos;
        MotivoPorta motivo;
        std::string texto;
    } casos[] = {
        {"the group read from the device", fatos([](FatosDispositivo& f) {
             f.erroAbertura = EACCES;
             f.grupo = 0;
             f.modo = S_IFCHR | 0660;
         }),
         MotivoPorta::SemPermissao,
         "Dispositivo " + usb +
             ": permissão negada. Adicione seu usuário ao grupo root e entre de novo na sessão. "
             "Comando: sudo usermod -aG root $USER"},
        {"a group that may not open it either", fatos([](FatosDispositivo& f) {
             // Mode 0600 gives the group nothing, so joining it would not help. The text points to
             // the package's udev rule or to the administrator instead.
             f.erroAbertura = EACCES;
             f.modo = S_IFCHR | 0600;
         }),
         MotivoPorta::SemPermissao,
         "Dispositivo " + usb +
             ": permissão negada, e o grupo do dispositivo não dá acesso a ele. Instale o pacote "
             "do Dativa II (sua regra udev dá acesso a quem usa o computador) ou peça ao "
             "administrador."},
        {"brltty took the adapter away", fatos([](FatosDispositivo& f) {
             // A missing device with brltty running is blamed on brltty, not reported as
             // Inexistente.
             f.existe = false;
             f.brltty = true;
         }),
         MotivoPorta::Brltty,
         "Dispositivo " + usb +
             ": tomado pelo brltty (serviço de displays Braille), que se apossa de adaptadores "
             "USB-serial. Se não usa um display Braille, remova-o (sudo apt remove brltty) e "
             "ligue o adaptador de novo."},
        {"brltty holds it open", fatos([](FatosDispositivo& f) {
             // The text is left empty, so only the reason is checked for this row.
             f.erroAbertura = EBUSY;
             f.brltty = true;
         }),
         MotivoPorta::Brltty, ""},
        {"brltty runs, the device opens", fatos([](FatosDispositivo& f) { f.brltty = true; }),
         MotivoPorta::Nenhum, "Dispositivo " + usb + "."},
        {"its stable name is left, the device is gone", fatos([](FatosDispositivo& f) {
             // A stable name whose device is gone means the adapter was unplugged.
             f.existe = false;
             f.ligacaoOrfa = true;
         }),
         MotivoPorta::Desapareceu,
         "Dispositivo " + usb +
             ": desapareceu (o adaptador foi desligado). Ligue-o de novo e escolha a porta."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const DiagnosticoPorta d = Diagnostica(usb, c.fatos);
        EXPECT_EQ(d.motivo, c.motivo);
        if (!c.texto.empty()) {
            EXPECT_EQ(TextoDiagnosticoPorta(d), c.texto);
        }
    }
    // Only the prefix is checked. `rfind` from position 0 returns 0 only when the text starts with
    // that prefix.
    DiagnosticoPorta d;
    d.dispositivo = usb;
    d.motivo = MotivoPorta::Outro;
    d.erro = EIO;
    EXPECT_EQ(TextoDiagnosticoPorta(d).rfind("Dispositivo /dev/ttyUSB0: o sistema recusou a "
                                             "abertura: ",
                                             0),
              0u);
}

TEST_F(DiagnosticoPortaTest, BrlttyIsFoundByTheCommandNamesOfTheProcesses) {
    // Builds pasta_/1/comm and pasta_/812/comm, each ending in a newline.
    for (const auto& [pid, nome] : {std::pair{"1", "systemd"}, std::pair{"812", "brltty"}}) {
        std::filesystem::create_directories(pasta_ / pid);
        std::ofstream(pasta_ / pid / "comm") << nome << "\n";
    }
    // A name that no comm file holds, and a root that does not exist, both give false.
    EXPECT_TRUE(ProcessoAtivo("brltty", pasta_.string()));
    EXPECT_FALSE(ProcessoAtivo("ModemManager", pasta_.string()));
    EXPECT_FALSE(ProcessoAtivo("brltty", (pasta_ / "nenhuma").string()));
}

}  // namespace
}  // namespace dativa
