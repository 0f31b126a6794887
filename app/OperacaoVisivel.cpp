/*
 * Keeps the installed display in a function-local static. Each QGuardaOperacao starts a fresh
 * logger operation, shows its text while alive and shows 0 when destroyed, which ends the display.
 */
#include "OperacaoVisivel.h"

#include "device/Logger.h"

namespace dativa {

namespace {

MostraOperacao& mostraOperacao() {
    static MostraOperacao f;
    return f;
}

void Mostra(int texto) {
    if (mostraOperacao()) mostraOperacao()(texto);
}

}  // namespace

void InstalaMostraOperacao(MostraOperacao mostra) {
    mostraOperacao() = std::move(mostra);
}

QGuardaOperacao::QGuardaOperacao(TDatalogger& logger, int texto) : logger_(logger) {
    logger_.NovaOperacao();
    dativa::Mostra(texto);
}

QGuardaOperacao::~QGuardaOperacao() {
    dativa::Mostra(0);
}

void QGuardaOperacao::Mostra(int texto) {
    dativa::Mostra(texto);
}

bool QGuardaOperacao::Cancelada() const {
    return logger_.ColetaCancelada();
}

}  // namespace dativa
