// The translations script of a web space: the console's scripts show no
// literal text of their own, every label comes from one call of
// GTraductions.add per entry of a script the server composes.
//
// A manager derives from TGestionnaireTraductionHttp, says which spaces it
// translates (EspaceTraduit) and fills a space's script (ConstruirePage)
// through Ajouter. The script of a space is built at its first request and
// kept with its CRC-32 for the manager's life: a change of language after
// that leaves it as it was. A space it does not translate has an empty
// script and value, and nothing is kept for it.
//
// Script format: one line per entry, in the order of the Ajouter calls:
//   GTraductions.add("<key>", "<text>");<CR LF>
// In the text a line break (CR LF, a CR or a LF alone) becomes the two
// characters backslash and n, a double quote a backslash and the quote; a
// quote that already had its backslash keeps that one. The other two-
// character sequences a text holds on purpose ("\n") reach the script as
// they are. The value is the CRC-32 (TMethodesMathematique::Crc32) of the
// script's UTF-16 little-endian bytes, in unsigned decimal.
//
// The script files of a space come from the declaration of the web files,
// given as a function (GetListeFichiersJs: TDeclarationFichiersHttp's). The
// entries of the shared script components (AjouterTraductionsComposants,
// their keys and French texts in TextesComposantsWeb.def, each a resource
// string) are those of the components whose script names the space loads,
// in the table's order, and the rows every space gets.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>

#include "core/objects/Objet.h"

namespace ks {

class TGestionnaireTraductionHttp : public TObject {
  KS_CLASSE_DECLAREE(TGestionnaireTraductionHttp, TObject)
 public:
  struct TypeValeurTraduction {
    QString Valeur;  // the script
    QString CRC32;   // its CRC-32 in decimal
  };
  // The names of the script files of a space (file names without folder,
  // up to their first dot).
  using TListeFichiersJs = std::function<QStringList(uint8_t AEspace)>;

  explicit TGestionnaireTraductionHttp(TListeFichiersJs AListeFichiersJs);

  // The script of AEspace, built at its first request; empty for a space not translated.
  QString GetPage(uint8_t AEspace);
  // Its CRC-32 in decimal; empty for a space not translated.
  QString GetCRC32(uint8_t AEspace);

 protected:
  // Whether AEspace has a translations script.
  virtual bool EspaceTraduit(uint8_t AEspace) = 0;
  // Fills the script of AEspace through Ajouter.
  virtual void ConstruirePage(uint8_t AEspace) = 0;

  // Appends one entry (REQUIRES: inside ConstruirePage); a key added several
  // times gives several entries.
  void Ajouter(const QString& ACle, const QString& ATexte);
  QStringList GetListeFichiersJs(uint8_t AEspace) const;
  // The entries of the shared script components named in AListe (exact
  // names), and those every space gets.
  void AjouterTraductionsComposants(uint8_t AEspace, const QStringList& AListe);

 private:
  const TypeValeurTraduction* Valeur(uint8_t AEspace);

  std::map<uint8_t, TypeValeurTraduction> FValeursTraductions;
  TListeFichiersJs FListeFichiersJs;
  QString FPage;
};

// The text as it stands between the double quotes of a script's entry.
QString EchapperTexteTraduction(const QString& ATexte);

}  // namespace ks
