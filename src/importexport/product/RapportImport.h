// What an import tells at its end, and the errors that carry a status word:
//  - TErreurStatut: an error result with a word of flag bits (4: failed;
//    8: a warning; 16: cancelled; 32: skipped; 64 and above: the document
//    itself is at fault, 128: its file is missing or unreadable). The XML
//    loader of formats answers 68 for a document it cannot set up and 132
//    for a file missing or unreadable.
//  - TImportAvecRapport: an import that counts, by kind of record (an
//    "entity"), the records it created and modified, and makes the French
//    report shown at the end from these counts, the lines ignored and the
//    lines in error (the tables count both during the run).
//  - The query-string helpers of the web pages: percent-decoding of UTF-8
//    texts and the extraction of one parameter.
//
// Report, lines separated by CR LF: "Aucune nouvelle donnée n'a été
// importée" when no entity was counted; else, for each main entity in order
// of first use, a line break and "- " with its creation text (when it
// created some), then the same with its modification text (when it
// modified some); the other entities' lines follow after a blank line and
// "Autre donnée créée ou modifiée" ("Autres données créées ou modifiées"
// for several) when main entities came first, else alone. The ignored
// lines and the lines in error add a blank line and their sentence each.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/serialisation/Resultat.h"
#include "core/text/Chaines.h"
#include "importexport/engine/ImportExport.h"

namespace ks {

struct TChaineRessource;

struct IErreurStatut : virtual IInterface {
  KS_INTERFACE(IErreurStatut, "{41683910-10B5-4195-8EB8-3F116AE8224D}")
  // Bit 2 (4) is set.
  virtual bool EstEchec() = 0;
  // Bit 3 (8) is set.
  virtual bool EstAvertissement() = 0;
  // The word is at least 64.
  virtual bool EstErreurDocument() = 0;
  // Bit 7 (128) is set.
  virtual bool EstFichierIndisponible() = 0;
  // Bit 5 (32) is set.
  virtual bool EstIgnore() = 0;
  // None of bits 2, 4 and 5 (mask 52) is set.
  virtual bool EstReussi() = 0;

 protected:
  ~IErreurStatut() = default;
};

class TErreurStatut : public TErreur, public virtual IErreurStatut {
  KS_CLASSE_DECLAREE(TErreurStatut, TErreur)
  KS_INTERFACES(IErreurStatut)
 public:
  TErreurStatut(const QString& AMessage, int32_t AStatut) : TErreur(AMessage), FStatut(AStatut) {}

  // The status values this program gives.
  static constexpr int32_t StatutDocumentNonInitialise = 68;
  static constexpr int32_t StatutFichierIndisponible = 132;

  int32_t Statut() const { return FStatut; }
  bool EstEchec() override { return (FStatut & 4) != 0; }
  bool EstAvertissement() override { return (FStatut & 8) != 0; }
  bool EstErreurDocument() override { return FStatut >= 64; }
  bool EstFichierIndisponible() override { return (FStatut & 128) != 0; }
  bool EstIgnore() override { return (FStatut & 32) != 0; }
  bool EstReussi() override { return (FStatut & 52) == 0; }
  // Bit 4 (16).
  bool EstAnnulation() override { return (FStatut & 16) != 0; }

 private:
  int32_t FStatut;
};

// The texts of one entity: one creation, several (a "%d"), one
// modification and several (none for an entity that is never modified).
struct TypeMessageRapportImport {
  QString Entite;
  const TChaineRessource* Cree = nullptr;
  const TChaineRessource* Crees = nullptr;
  const TChaineRessource* Modif = nullptr;
  const TChaineRessource* Modifs = nullptr;
};

// The counts of one entity.
class TEntitePourRapport {
 public:
  explicit TEntitePourRapport(bool AEstEntitePrincipale) : FEstEntitePrincipale(AEstEntitePrincipale) {}
  bool FEstEntitePrincipale;
  int32_t FNbCreation = 0;
  int32_t FNbModification = 0;
};

class TImportAvecRapport : public TImport {
  KS_CLASSE_DECLAREE(TImportAvecRapport, TImport)
 public:
  // Copies every record of AMsgs.
  void InitialiserTexteRapport(std::span<const TypeMessageRapportImport> AMsgs);

  // The position of AEntite among the entities (found without case), added
  // with AEstPrincipale when new (the flag of its first use stays).
  int32_t IndiceEntite(const QString& AEntite, bool AEstPrincipale);
  void AjouterCreationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement = 1);
  void AjouterModificationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement = 1);
  // One creation of each, as entities that are not main.
  void AjouterCreationAutresEntites(const TypeListeString& AEntites);

  // The report (see the header).
  QString RecupererRapportFinal() const;
  // The text of one line: the first record whose entity is AEntite
  // (exactly); empty when none, for a count below 1, or for modifications of
  // an entity without their texts.
  QString TexteCreation(const QString& AEntite, int32_t ANombre) const;
  QString TexteModification(const QString& AEntite, int32_t ANombre) const;

  int32_t NbLignesErreurs() const { return FNbLignesErreurs; }
  void SetNbLignesErreurs(int32_t AValeur) { FNbLignesErreurs = AValeur; }
  TypeCodeValidationImportExport CodeErreur() const { return FCodeErreur; }
  int32_t NbEntites() const { return int32_t(FRapportFinal.size()); }

 protected:
  using TImport::TImport;

  // Empties the report's counts, the lines ignored and in error, and the
  // error code (-1). The tables' overrides call it first.
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;

  std::vector<TypeMessageRapportImport> FListeMessageRapportImport;
  std::vector<std::pair<QString, std::unique_ptr<TEntitePourRapport>>> FRapportFinal;
  TypeCodeValidationImportExport FCodeErreur = -1;
  int32_t FNbLignesErreurs = 0;

 private:
  const TypeMessageRapportImport* Message(const QString& AEntite) const;
};

// The flag of the system's URL unescaping that leaves what follows the
// first "?" or "#" as it is.
constexpr uint32_t URL_DONT_UNESCAPE_EXTRA_INFO = 0x02000000;

// AUrl made UTF-8, its "%hh" sequences decoded (a "%" without two hex
// digits stays), read back as UTF-8 (bytes that are not UTF-8 become
// U+FFFD).
QString DecoderURL(const QString& AUrl, uint32_t AFlags);
QString DecoderURLSimple(const QString& AUrl);
// A parameter's value: each "+" a blank, then decoded.
QString DecoderParametreURL(const QString& AValeur);
// The value of the parameter ANom ("?ANom=" first, else "&ANom=", case
// kept), taken out of AUrl with its separator's place kept for what
// follows; empty, AUrl unchanged, when absent. ADecoder: the value goes
// through DecoderParametreURL.
QString ExtraireParametreURL(const QString& ANom, QString& AUrl, bool ADecoder);

}  // namespace ks
