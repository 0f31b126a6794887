/*
 * Finds out why a serial port name cannot be used. DiagnosticaPorta resolves the name to a device
 * the way the library does, then gathers facts into a FatosDispositivo: stat, a brief non-blocking
 * open, a lock test, and a scan of the process list for brltty. Diagnostica turns those facts
 * alone into one reason, and TextoDiagnosticoPorta renders that reason as a line from the text
 * table.
 */
#include "DiagnosticoPorta.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "Textos.h"

namespace dativa {

namespace {

constexpr int kDispositivo = 302, kInexistente = 303, kSemPermissao = 304, kSemPermissaoFim = 305,
              kOcupado = 306, kNaoSerial = 307, kOutro = 308, kComandoGrupo = 419, kSemGrupo = 420,
              kBrltty = 421, kDesapareceu = 422, kNomeLongo = 418;

// The longest port name the communication library holds, and the longest device path it
// resolves a "COMn" name to; a longer one is refused before the system is asked.
constexpr size_t kMaxNomePorta = 255, kMaxDispositivo = 271;

// "COM" and one to three digits, from 1.
bool NomeCom(const std::string& porta) {
    // A size of 4 to 6 leaves one to three digits. "COM3" passes, "COM0" fails the final check,
    // "COM1234" is too long, and "COMX" fails the digit check.
    if (porta.size() < 4 || porta.size() > 6 || porta.compare(0, 3, "COM") != 0) return false;
    if (porta.find_first_not_of("0123456789", 3) != std::string::npos) return false;
    return std::atoi(porta.c_str() + 3) >= 1;
}

// The group's name, or its number when the system has no name for it.
std::string GrupoDe(gid_t gid) {
    if (const group* g = ::getgrgid(gid)) return g->gr_name;
    return std::to_string(gid);
}

// Why the device would not open, from the open's error.
MotivoPorta MotivoDoErro(int erro) {
    switch (erro) {
        case EACCES:
        case EPERM:
            return MotivoPorta::SemPermissao;
        case EBUSY:  // held exclusively (TIOCEXCL) by another program
            return MotivoPorta::Ocupado;
        case ENOENT:
        case ENXIO:
        case ENODEV:
        case EIO:  // a serial port name without hardware behind it
            return MotivoPorta::Inexistente;
        default:
            return MotivoPorta::Outro;
    }
}

}  // namespace

std::string DispositivoDaPorta(const std::string& porta) {
    if (!NomeCom(porta)) return porta;
    if (const char* mapeado = std::getenv(("COMLINKA_" + porta).c_str()); mapeado && *mapeado)
        return mapeado;
    // For example, "COM3" gives index 2, so it resolves to /dev/ttyUSB2 when that exists, else
    // /dev/ttyS2; a set, non-empty COMLINKA_COM3 wins over both.
    const std::string indice = std::to_string(std::atoi(porta.c_str() + 3) - 1);
    const std::string usb = "/dev/ttyUSB" + indice;
    if (::access(usb.c_str(), F_OK) == 0) return usb;
    return "/dev/ttyS" + indice;
}

bool ProcessoAtivo(const std::string& nome, const std::string& raizProc) {
    DIR* d = ::opendir(raizProc.c_str());
    if (!d) return false;
    bool achou = false;
    while (const dirent* e = ::readdir(d)) {
        // Only numeric process directories are read; entries such as "self" are skipped. A comm
        // file that cannot be read simply does not match.
        if (e->d_name[0] < '1' || e->d_name[0] > '9') continue;
        std::ifstream comm(raizProc + "/" + e->d_name + "/comm");
        std::string linha;
        if (std::getline(comm, linha) && linha == nome) {
            achou = true;
            break;
        }
    }
    ::closedir(d);
    return achou;
}

DiagnosticoPorta Diagnostica(const std::string& dispositivo, const FatosDispositivo& f) {
    DiagnosticoPorta d;
    d.dispositivo = dispositivo;
    // The first check that fits decides the reason, so the lock is only looked at for a device
    // that opened and is a terminal.
    if (!f.existe) {
        d.motivo = f.ligacaoOrfa ? MotivoPorta::Desapareceu : MotivoPorta::Inexistente;
    } else if (f.erroAbertura != 0) {
        d.motivo = MotivoDoErro(f.erroAbertura);
        // The error number is kept only for Outro, whose text prints its strerror.
        if (d.motivo == MotivoPorta::Outro) d.erro = f.erroAbertura;
    } else if (!f.terminal) {
        d.motivo = MotivoPorta::NaoSerial;
    } else if (f.travado) {
        d.motivo = MotivoPorta::Ocupado;
    }
    // brltty takes USB-serial adapters for Braille displays: the device is then busy, or it
    // has been taken off the system altogether.
    if (f.brltty && (d.motivo == MotivoPorta::Ocupado || d.motivo == MotivoPorta::Inexistente ||
                     d.motivo == MotivoPorta::Desapareceu))
        d.motivo = MotivoPorta::Brltty;
    if (d.motivo == MotivoPorta::SemPermissao) {
        d.grupo = GrupoDe(f.grupo);
        // Both group read and write bits are needed: mode 0660 gives true, 0640 gives false.
        d.grupoAbre = (f.modo & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    }
    return d;
}

DiagnosticoPorta DiagnosticaPorta(const std::string& porta) {
    const std::string dispositivo = DispositivoDaPorta(porta);
    FatosDispositivo f;
    struct stat info {};
    // The length limits are checked before any system call, so a name the library cannot hold is
    // reported as such.
    if (porta.size() > kMaxNomePorta || dispositivo.size() > kMaxDispositivo) {
        DiagnosticoPorta d;
        d.dispositivo = dispositivo;
        d.motivo = MotivoPorta::NomeLongo;
        return d;
    }
    if (::stat(dispositivo.c_str(), &info) != 0) {
        const int erro = errno;
        if (erro == ENAMETOOLONG) {
            DiagnosticoPorta d;
            d.dispositivo = dispositivo;
            d.motivo = MotivoPorta::NomeLongo;
            return d;
        }
        struct stat ligacao {};
        // stat follows the link and fails, while lstat still finds the link itself, so its target
        // is what has gone.
        f.ligacaoOrfa = erro == ENOENT && ::lstat(dispositivo.c_str(), &ligacao) == 0 &&
                        S_ISLNK(ligacao.st_mode);
        f.existe = erro == EACCES;  // a folder on the way is closed to the user
        f.erroAbertura = erro;
    } else {
        f.grupo = info.st_gid;
        f.modo = info.st_mode;
        // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the device from
        // becoming this process's controlling terminal.
        const int fd = ::open(dispositivo.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            f.erroAbertura = errno;
        } else {
            f.terminal = ::isatty(fd);
            // LOCK_NB makes the test fail at once instead of waiting; the close releases any lock
            // taken here.
            f.travado = ::flock(fd, LOCK_EX | LOCK_NB) != 0;  // the lock another instance holds
            ::close(fd);
        }
    }
    // brltty is looked for in every case, but Diagnostica only lets it replace Ocupado,
    // Inexistente or Desapareceu.
    f.brltty = ProcessoAtivo("brltty");
    return Diagnostica(dispositivo, f);
}

std::string TextoDiagnosticoPorta(const DiagnosticoPorta& d) {
    std::string texto = Texto(kDispositivo) + d.dispositivo;
    switch (d.motivo) {
        case MotivoPorta::Nenhum:
            return texto + ".";
        case MotivoPorta::Inexistente:
            return texto + Texto(kInexistente);
        case MotivoPorta::SemPermissao:
            // When the group itself cannot read and write the device, joining it would not help,
            // so no group command is offered.
            if (!d.grupoAbre) return texto + Texto(kSemGrupo);
            return texto + Texto(kSemPermissao) + d.grupo + Texto(kSemPermissaoFim) +
                   Texto(kComandoGrupo) + d.grupo + " $USER";
        case MotivoPorta::Ocupado:
            return texto + Texto(kOcupado);
        case MotivoPorta::NaoSerial:
            return texto + Texto(kNaoSerial);
        case MotivoPorta::Outro:
            return texto + Texto(kOutro) + std::strerror(d.erro) + ".";
        case MotivoPorta::NomeLongo:
            // The long-name text is filled with the resolved device path's length.
            return texto + TextoCom(kNomeLongo, {std::to_string(d.dispositivo.size())});
        case MotivoPorta::Brltty:
            return texto + Texto(kBrltty);
        case MotivoPorta::Desapareceu:
            return texto + Texto(kDesapareceu);
    }
    // Reached only for a value outside the enumerators.
    return texto;
}

}  // namespace dativa
