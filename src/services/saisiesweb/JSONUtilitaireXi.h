// Article references in the web JSON: the web never sees article numbers.
// An article (a row of a table) travels as an item object whose "N" is the
// text of the row's Ident, enciphered with the cipher of the current entry
// when it has one (CryptageXml.h), and whose "G", where needed, says which
// kind of article it is.
//
// TJSONUtilitaireXi is the converter of one table: the row to its item
// ("L", "N", "G", "P", in that order) and an item's "N" back to the row's
// number, through the table's ident index only (nothing is scanned).
// TXmlUtilitaireXiKs is the converter of a table of the planning base; its
// descendants give the display label of a row (StrLibelle; a missing row
// gives the empty label, but the calendar's "Défaut"). TXmlDonnee_ holds the
// cipher of the entry being processed, which its converters read.
//
// Identifier text of a row: ChiffrerIdent(ident, table name) with a cipher,
// else the ident in decimal. Ident of a text: with a cipher and a text that
// is not empty, DechiffrerIdent(text, table name), which raises
// EExceptionCryptageDechiffrement on a text that does not decipher; else
// THttpChaine::StringToCardinal (0 when the text is not a number). The table
// name is the class name of the table object (TXiCours ...).
//
// Positions: "P" -2 asks the converter's ordering index for the row's place
// in it, from 0 (no "P" without an index, or for a row it does not hold).
//
// Threads: the main thread (the base's). Ownership: the tables and index are
// the base's (not owned); the owner holds the converter.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Interface.h"
#include "services/saisiesweb/JSONUtilitaire.h"

namespace ks {

class TBaseXiKS;
class TIndexXi;
class TXiClientServeur_;
struct ICryptageXml;

KS_CHAINE_RESSOURCE_EXTERNE(JSONUtilitaireXi, CalendrierDefaut)  // "Défaut"

// The holder of the cipher of the current entry (nil: plain idents).
class TXmlDonnee_ : public TObject {
  KS_CLASSE_DECLAREE(TXmlDonnee_, TObject)
 public:
  TXmlDonnee_();
  ~TXmlDonnee_() override;
  TXmlDonnee_(const TXmlDonnee_&) = delete;
  TXmlDonnee_& operator=(const TXmlDonnee_&) = delete;

  ICryptageXml* Cryptage() const { return FCryptageXml.get(); }
  // Sets or clears (nil) the cipher of the current entry.
  void SetCryptage(ICryptageXml* ACryptage);

 protected:
  Ptr<ICryptageXml> FCryptageXml;
};

class TJSONUtilitaireXi : public TJSONUtilitaire {
  KS_CLASSE_DECLAREE(TJSONUtilitaireXi, TJSONUtilitaire)
 public:
  // AXi: a table with an ident index; AIndex: its ordering index or nil.
  TJSONUtilitaireXi(TBaseXiKS* ABaseXi, TIndexXi* AIndex, TXiClientServeur_* AXi);
  ~TJSONUtilitaireXi() override;
  TJSONUtilitaireXi(const TJSONUtilitaireXi&) = delete;
  TJSONUtilitaireXi& operator=(const TJSONUtilitaireXi&) = delete;

  void SetXmlDonnee(TXmlDonnee_* AXmlDonnee) { FXmlDonnee = AXmlDonnee; }
  TXiClientServeur_* Xi() const { return FXi; }
  TIndexXi* Index() const { return FIndex; }
  // The class name of the table object.
  QString NomTable() const;

  // The display label of row ANumero; empty here.
  virtual QString StrLibelle(uint32_t ANumero) const;
  // A new item: "L" (only with AAvecLibelle: ALibelle, or StrLibelle when
  // ALibelle is empty; written when not empty), "N" (row 0: ident 0), "G"
  // AGenre when >= 0, "P" APosition when >= 0 (-2: from the ordering index).
  TJSONValeur ArticleToJSON(uint32_t ANumero, const QString& ALibelle, bool AAvecLibelle, int32_t APosition,
                            int32_t AGenre) const;
  // The row of the item's "N" (at most 1000 characters): true when it
  // exists; 0 and false for a nil item or a missing "N". Raises
  // EExceptionCryptageDechiffrement on a text the entry's cipher refuses.
  bool GetNumeroJSON(const TJSONValeur* AObjet, uint32_t& ANumero) const;
  // The same on the item under ANom.
  bool GetNumeroJSON(const TJSONValeur* AParent, const QString& ANom, uint32_t& ANumero) const;

  // The identifier text of row ANumero, and the ident of a text.
  QString TexteIdent(uint32_t ANumero) const;
  uint32_t IdentDepuisTexte(const QString& ATexte) const;

 protected:
  TBaseXiKS* FBaseXi;
  TXiClientServeur_* FXi;
  TIndexXi* FIndex;
  TXmlDonnee_* FXmlDonnee = nullptr;
};

// The converter of a table of the planning base.
class TXmlUtilitaireXiKs : public TJSONUtilitaireXi {
  KS_CLASSE_DECLAREE(TXmlUtilitaireXiKs, TJSONUtilitaireXi)
 public:
  TXmlUtilitaireXiKs(TBaseXiKS* ABaseXiKS, TIndexXi* AIndex, TXiClientServeur_* AXi)
      : TJSONUtilitaireXi(ABaseXiKS, AIndex, AXi), FBaseXiKS(ABaseXiKS) {}

 protected:
  TBaseXiKS* FBaseXiKS;
};

// The converters whose rows have a label; each StrLibelle is in the .cpp.
#define KS_CONVERTISSEUR_XI(Classe_)                     \
  class Classe_ : public TXmlUtilitaireXiKs {            \
    KS_CLASSE_DECLAREE(Classe_, TXmlUtilitaireXiKs)      \
   public:                                               \
    using TXmlUtilitaireXiKs::TXmlUtilitaireXiKs;        \
    QString StrLibelle(uint32_t ANumero) const override; \
  };
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiCalendrier)          // Libelle; "Défaut" when empty or absent
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiAppreciation)        // Intitule
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiCalendrierNotation)  // Libelle
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiCalendrierNotationHistorique)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiDecision)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiGenreNotation)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiMatiere)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiModule)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiModuleNotation)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiMotifAbsence)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiPeriodeNotation)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiPeriodeNotationHistorique)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiPersonnel)  // Nom
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiProgramme)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiProgrammeContenu)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiRessource)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiRessourceHistorique)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiDocumentJoint)  // the name of its external file
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiUrl)            // the address
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiEleve)          // the student's name and first name
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiFamille)        // the family's label
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiSousFamille)
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiResponsable)      // civility, name and first name
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiSite)             // Nom
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiUtilisateur)      // Nom of the user copy
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiMotifAnnulation)  // Libelle
KS_CONVERTISSEUR_XI(TXmlUtilitaireXiPartition)        // Nom
#undef KS_CONVERTISSEUR_XI

// Web publications: no label.
class TXmlUtilitaireXiPublicationSurInternet : public TXmlUtilitaireXiKs {
  KS_CLASSE_DECLAREE(TXmlUtilitaireXiPublicationSurInternet, TXmlUtilitaireXiKs)
 public:
  using TXmlUtilitaireXiKs::TXmlUtilitaireXiKs;
};

}  // namespace ks
