// The serial port on Linux: termios on a device path, non-blocking throughout, so that no
// call made from a tick ever waits on the line.
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#include <new>

#include "Porta.h"

namespace comlinka {
namespace {

// A device without modem lines or error counters (a pseudo-terminal, some adapters) answers
// these codes; that is a missing capability, not a failure.
bool SemSuporte(int erro) {
    return erro == ENOTTY || erro == EINVAL;
}

speed_t Velocidade(uint32_t baud) {
    switch (baud) {
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B9600;
    }
}

class PortaTermios final : public Porta {
public:
    bool Abre(const char* caminho) override {
        fd_ = ::open(caminho, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return false;
        // TIOCEXCL keeps other users out, flock keeps out other instances running as root.
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd_, TIOCEXCL) != 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        temOriginal_ = false;
        contadoresValidos_ = false;
        restante_ = 0;
        return true;
    }

    bool ConfiguraLinha() override {
        termios t{};
        if (::tcgetattr(fd_, &original_) != 0) return false;
        temOriginal_ = true;
        t = original_;
        ::cfmakeraw(&t);
        t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
        t.c_cflag |= CS8 | CLOCAL | CREAD;
        t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | IGNPAR | PARMRK | ISTRIP);
        t.c_cc[VMIN] = 0;  // reads return at once with what has arrived
        t.c_cc[VTIME] = 0;
        if (::cfsetispeed(&t, B9600) != 0 || ::cfsetospeed(&t, B9600) != 0) return false;
        if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
        ErrosLinha();  // start counting line errors from here
        return true;
    }

    bool LevantaLinhasModem() override { return Modem(TIOCMBIS); }
    bool BaixaLinhasModem() override { return Modem(TIOCMBIC); }

    bool MudaVelocidade(uint32_t baud) override {
        termios t{};
        if (fd_ < 0 || ::tcgetattr(fd_, &t) != 0) return false;
        if (::cfsetispeed(&t, Velocidade(baud)) != 0 || ::cfsetospeed(&t, Velocidade(baud)) != 0)
            return false;
        return ::tcsetattr(fd_, TCSANOW, &t) == 0;
    }

    bool LimpaRecepcao() override { return ::tcflush(fd_, TCIFLUSH) == 0; }

    Escrita IniciaEscrita(const uint8_t* dados, uint16_t n) override {
        dados_ = dados;
        restante_ = n;
        return TestaEscrita();
    }

    Escrita TestaEscrita() override {
        while (restante_ > 0) {
            const ssize_t w = ::write(fd_, dados_, restante_);
            if (w < 0) {
                if (errno == EAGAIN || errno == EINTR) return Escrita::Pendente;
                return Escrita::Falha;
            }
            dados_ += w;
            restante_ -= static_cast<uint16_t>(w);
        }
        int naFila = 0;
        if (::ioctl(fd_, TIOCOUTQ, &naFila) != 0)
            return SemSuporte(errno) ? Escrita::Completa : Escrita::Falha;
        return naFila == 0 ? Escrita::Completa : Escrita::Pendente;
    }

    int Le(uint8_t* destino, uint16_t maximo) override {
        // A hung-up device reads as "nothing arrived" for ever; poll tells the two apart.
        pollfd p{fd_, POLLIN, 0};
        const int r = ::poll(&p, 1, 0);
        if (r < 0) return errno == EINTR ? 0 : -1;
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return -1;
        if (r == 0 || maximo == 0) return 0;
        const ssize_t n = ::read(fd_, destino, maximo);
        if (n < 0) return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
        return static_cast<int>(n);
    }

    uint32_t ErrosLinha() override {
        serial_icounter_struct c{};
        if (fd_ < 0 || ::ioctl(fd_, TIOCGICOUNT, &c) != 0) return 0;
        uint32_t erros = 0;
        if (contadoresValidos_) {
            if (c.buf_overrun != contadores_.buf_overrun) erros |= ERRO_SOBRECARGA_FILA;
            if (c.overrun != contadores_.overrun) erros |= ERRO_OVERRUN;
            if (c.parity != contadores_.parity) erros |= ERRO_PARIDADE;
            if (c.frame != contadores_.frame) erros |= ERRO_ENQUADRAMENTO;
        }
        contadores_ = c;
        contadoresValidos_ = true;
        return erros;
    }

    bool RestauraConfiguracao() override {
        return !temOriginal_ || ::tcsetattr(fd_, TCSANOW, &original_) == 0;
    }

    void Fecha() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        restante_ = 0;
    }

private:
    bool Modem(unsigned long pedido) {
        for (int linha : {TIOCM_RTS, TIOCM_DTR}) {
            if (::ioctl(fd_, pedido, &linha) != 0 && !SemSuporte(errno)) return false;
        }
        return true;
    }

    int fd_ = -1;
    termios original_{};
    bool temOriginal_ = false;
    serial_icounter_struct contadores_{};
    bool contadoresValidos_ = false;
    const uint8_t* dados_ = nullptr;
    uint16_t restante_ = 0;
};

}  // namespace

Porta& PortaDoSistema() {
    // Never destroyed: the tick thread may still use it while the library is being unloaded.
    alignas(PortaTermios) static unsigned char espaco[sizeof(PortaTermios)];
    static PortaTermios* porta = new (espaco) PortaTermios;
    return *porta;
}

}  // namespace comlinka
