#include "DiagnosticoPorta.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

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
    void SetUp() override {
        if (const char* v = std::getenv("COMLINKA_COM2")) salvo_ = v;
        pasta_ = std::filesystem::temp_directory_path() /
                 ("diagnostico_porta_" + std::to_string(::getpid()));
        std::filesystem::create_directories(pasta_);
    }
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
    std::optional<std::string> salvo_;
};

TEST_F(DiagnosticoPortaTest, PortNamesResolveAsTheLibraryDoes) {
    setenv("COMLINKA_COM2", "/tmp/tessel", 1);
    EXPECT_EQ(DispositivoDaPorta("COM2"), "/tmp/tessel");
    unsetenv("COMLINKA_COM2");
    const std::string esperado =
        std::filesystem::exists("/dev/ttyUSB1") ? "/dev/ttyUSB1" : "/dev/ttyS1";
    EXPECT_EQ(DispositivoDaPorta("COM2"), esperado);
    for (const char* caminho : {"/dev/ttyACM0", "COM0", "COMx", "com1", "COM"})
        EXPECT_EQ(DispositivoDaPorta(caminho), caminho);
}

// Each reason a port stays closed, with the text the user reads after the library's error word.
TEST_F(DiagnosticoPortaTest, TellsTheDeviceAndWhyItDoesNotOpen) {
    const std::string ausente = (pasta_ / "ttyUSB9").string();
    const std::string arquivo = (pasta_ / "texto").string();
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
        ASSERT_EQ(::flock(outro, c.travado ? LOCK_EX : LOCK_UN), 0);
        const DiagnosticoPorta d = DiagnosticaPorta(c.porta);
        EXPECT_EQ(d.dispositivo, c.porta);
        EXPECT_EQ(d.motivo, c.motivo);
        EXPECT_EQ(TextoDiagnosticoPorta(d), c.texto);
    }
    ::close(outro);
    ::close(mestre);
}

// Permission is refused to the user, never to the root the tests run as: the text is checked
// on its own.
TEST_F(DiagnosticoPortaTest, PermissionTextNamesTheDevicesGroup) {
    DiagnosticoPorta d;
    d.dispositivo = "/dev/ttyUSB0";
    d.motivo = MotivoPorta::SemPermissao;
    d.grupo = "dialout";
    EXPECT_EQ(TextoDiagnosticoPorta(d),
              "Dispositivo /dev/ttyUSB0: permissão negada. Adicione seu usuário ao grupo dialout "
              "e entre de novo na sessão.");
    d.motivo = MotivoPorta::Outro;
    d.erro = EIO;
    EXPECT_EQ(TextoDiagnosticoPorta(d).rfind("Dispositivo /dev/ttyUSB0: o sistema recusou a "
                                             "abertura: ",
                                             0),
              0u);
}

}  // namespace
}  // namespace dativa
