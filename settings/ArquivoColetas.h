// The archive of collections: every collection the window makes is written at once, before its
// chart opens, under a folder and a file name template the user can change in section
// "ARQUIVO" of the settings file; `dativa collect --archive` and the nightly service write
// there too.
//   PASTA   the folder; default "<documents>/Dativa"
//   MODELO  the file name template (charts/ModeloArquivo.h); default
//           "{serie}/{coleta}_{titulo}.dtv"
//   ATIVO   "FALSE" turns the window's archive off; default "TRUE"
#pragma once

#include <string>

namespace dativa {

struct ArquivoColetas {
    bool ativo = true;
    std::string pasta;
    std::string modelo;
    // The folder and the template as one path template; a template that is itself an absolute
    // path stands alone.
    std::string Caminho() const;
};

ArquivoColetas LeArquivoColetasIni();

// The user's documents folder as the desktop names it: XDG_DOCUMENTS_DIR of
// "$XDG_CONFIG_HOME/user-dirs.dirs" (else "~/.config/user-dirs.dirs"), else "~/Documents".
std::string PastaDocumentosUsuario();

}  // namespace dativa
