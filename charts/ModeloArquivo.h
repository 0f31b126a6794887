// The name of a collection's chart file made from a template, as `dativa collect -o` and the
// window's archive of collections take it: "{serie}", "{titulo}", "{inicio}", "{fim}" and
// "{coleta}" stand for the document's serial number, title, first and last reading and the
// moment of the collection. A date may carry its format after a colon, in the letters of
// FormataDataHora ("{coleta:yyyy-mm-dd}"; n is the minute); without one it is
// "yyyy-mm-dd_hhnnss". Values never add folders: a "/" in a title becomes "-". "/" in the
// template itself makes folders, which are created.
//
// An existing file is never replaced: the name takes "-2", "-3", ... before its extension.
#pragma once

#include <optional>
#include <string>

#include "Coleta.h"

namespace dativa {

// Empty when the template can name a file; else why not, worded for the user ("{x}" unknown,
// a brace left open, no file name at all).
std::string ConfereModeloArquivo(const std::string& modelo);

// The template with the document's values; nullopt when ConfereModeloArquivo refuses it.
std::optional<std::string> AplicaModeloArquivo(const std::string& modelo, const COLETA& coleta);

// Creates the folders of the path and then, empty, the first of "name.ext", "name-2.ext",
// "name-3.ext", ... that does not exist yet; its path, or nullopt when the folder cannot be
// made or written. Creating the file is what claims the name, so collections running at once
// never share one; the caller writes over it, or removes it when the write fails.
std::optional<std::string> ReservaArquivoLivre(const std::string& caminho);

// Writes the collected document under the template's name, a free one: the path written, or
// nullopt with the warning shown and no file left behind.
std::optional<std::string> GravaColetaNoModelo(const COLETA& coleta, const std::string& modelo);

}  // namespace dativa
