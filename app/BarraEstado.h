// The main window's status bar: the open port with the device it stands for, and how the last
// logger operation ended, "COM1 (/dev/ttyUSB0) — Tessel 00180052 respondeu às 10:20:30" or
// "COM1 (/dev/ttyUSB0) — falhou às 10:20:31: Erro no encerramento das aquisições.".
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QStatusBar;

namespace dativa {

class BarraEstado : public QObject {
    Q_OBJECT

public:
    explicit BarraEstado(QStatusBar* barra);

    // Port n ("COMn") is open: its device as the communication library resolves it now.
    void PortaAberta(int numero);
    void PortaFechada();
    // No port open because no serial device was found: how to choose one.
    void SemPortaSerial();
    // The last operation was answered. An operation that read the logger's configuration
    // gives its serial number; others name the logger last identified on this port.
    void Respondeu(std::optional<uint32_t> numeroSerie = std::nullopt);
    // The last operation failed with the message the user was shown.
    void Falhou(const std::string& mensagem);
    // The collection just made was archived as this file; empty: it could not be.
    void Arquivou(const std::string& caminho);
    // Adds a remark to how the last operation ended.
    void Acrescenta(const std::string& observacao);

    QString Texto() const;

protected:
    // Made before the language pack loads: "no port open" is worded again when it arrives.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Mostra();

    QLabel* rotulo_;
    QString porta_;
    QString operacao_;
    std::optional<uint32_t> numeroSerie_;
    bool portaAberta_ = false;
};

}  // namespace dativa
