// The last pass over a PDF that QPdfWriter drew: its Info's Producer and
// Author, the XMP packet dropped, and the encryption (AES-256, revision 6)
// with its passwords and permissions. Done by libqpdf, whose headers build
// as C++17 only (with clang): this unit and its header use nothing else of
// the program.
//
// Threads: any.
#pragma once

#include <QByteArray>
#include <string>

namespace ks {

struct TParametresPassePDF {
  std::string Producteur;  // UTF-8
  std::string Auteur;      // UTF-8
  bool Chiffrer = false;
  // UTF-8; the user's may be empty (anyone opens the file).
  std::string MotDePasseUtilisateur;
  std::string MotDePasseProprietaire;
  bool Imprimer = false;
  bool ImpressionBasseQualite = false;
  bool Copier = false;
  bool Modifier = false;
  bool Annoter = false;        // annotations and forms
  bool RemplirFormulaires = false;
  bool Assembler = false;
  bool Accessibilite = false;  // readers of revision 6 allow it whatever the bit
};

// APdf rewritten. Raises std::runtime_error (with libqpdf's message) when
// APdf cannot be read or written.
QByteArray PasserPDF(const QByteArray& APdf, const TParametresPassePDF& AParametres);

}  // namespace ks
