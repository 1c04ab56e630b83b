/*
 * Turns table rows into JSON items and items back into row numbers. On the way out ArticleToJSON
 * asks the virtual StrLibelle for a label and TexteIdent for the identifier; on the way in
 * GetNumeroJSON passes the "N" text through IdentDepuisTexte, then through the table's ident
 * index. Both ways read the cipher from the shared TXmlDonnee_ at the moment of the call, so it
 * has to be set before the first conversion of an entry and kept until the last. Most of the rest
 * is one StrLibelle per table, reading a text field or asking the base's display queries.
 */
#include "services/saisiesweb/JSONUtilitaireXi.h"

#include <nlohmann/json.hpp>

#include "database/xi/IndexXi.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/tables/TableKS_Site.h"
#include "services/saisiesweb/CryptageXml.h"

namespace ks {

KS_CHAINE_RESSOURCE(JSONUtilitaireXi, CalendrierDefaut, "Défaut")

namespace {

// The row ANumero of the converter's table as its record; nil when absent.
template <class T>
const T* Rangee(TXiClientServeur_* AXi, uint32_t ANumero) {
  // Row 0 stands for no row and never reaches the table. The cast is unchecked: T has to be the
  // record type that the table behind AXi stores.
  return ANumero == 0 ? nullptr : static_cast<const T*>(AXi->GetDonneesArticle(ANumero));
}

// T is deduced from the member pointer, so the field named by the caller also chooses the record
// type of the cast in Rangee. Naming a field of another table's record would compile and read the
// wrong memory.
template <class T>
QString ChampTexte(TXiClientServeur_* AXi, uint32_t ANumero, QString T::*AChamp) {
  const T* r = Rangee<T>(AXi, ANumero);
  return r ? r->*AChamp : QString();
}

// The display options of a student's label: name and first name.
constexpr int32_t cOptionsLibelleEleve = 48;
// A parent's label: civility before name and first name.
constexpr TypeModeNomEtPrenom cModeLibelleResponsable = 4;

}  // namespace

// --- TXmlDonnee_ ---------------------------------------------------------------------

TXmlDonnee_::TXmlDonnee_() = default;
// Defined here because the header only forward-declares ICryptageXml, while this file includes its
// full declaration for the release of FCryptageXml.
TXmlDonnee_::~TXmlDonnee_() = default;

// The change reaches every converter pointing at this holder from its next call on, since none of
// them keeps a copy of the cipher.
void TXmlDonnee_::SetCryptage(ICryptageXml* ACryptage) { FCryptageXml = Ptr<ICryptageXml>(ACryptage); }

// --- TJSONUtilitaireXi ---------------------------------------------------------------

TJSONUtilitaireXi::TJSONUtilitaireXi(TBaseXiKS* ABaseXi, TIndexXi* AIndex, TXiClientServeur_* AXi)
    : FBaseXi(ABaseXi), FXi(AXi), FIndex(AIndex) {}

// Releases nothing: the base, table, index and holder are plain pointers, which have to outlive
// the converter's use of them.
TJSONUtilitaireXi::~TJSONUtilitaireXi() = default;

// The name is handed to the cipher in both directions, so a text has to be read by a converter of
// the same table as the one that wrote it.
QString TJSONUtilitaireXi::NomTable() const { return FXi->ClassName(); }

// The empty label makes ArticleToJSON leave "L" out unless its caller supplies a text.
QString TJSONUtilitaireXi::StrLibelle(uint32_t) const { return QString(); }

// Row 0 is not looked up but still gives a text: "0" without a cipher, the enciphered ident 0 with
// one. No holder and a holder without a cipher come to the same.
QString TJSONUtilitaireXi::TexteIdent(uint32_t ANumero) const {
  const uint32_t ident = ANumero == 0 ? 0 : FXi->IdentDepuisNumero(ANumero);
  ICryptageXml* cryptage = FXmlDonnee ? FXmlDonnee->Cryptage() : nullptr;
  return cryptage ? cryptage->ChiffrerIdent(ident, NomTable()) : QString::number(ident);
}

uint32_t TJSONUtilitaireXi::IdentDepuisTexte(const QString& ATexte) const {
  ICryptageXml* cryptage = FXmlDonnee ? FXmlDonnee->Cryptage() : nullptr;
  // An empty text skips the cipher, so it ends as ident 0 instead of raising.
  if (cryptage && !ATexte.isEmpty()) return cryptage->DechiffrerIdent(ATexte, NomTable());
  return THttpChaine::StringToCardinal(ATexte);
}

TJSONValeur TJSONUtilitaireXi::ArticleToJSON(uint32_t ANumero, const QString& ALibelle, bool AAvecLibelle,
                                             int32_t APosition, int32_t AGenre) const {
  // It has to start as an object: a default TJSONValeur is null, and adding a pair to a value that
  // is not an object does nothing.
  TJSONValeur objet = TJSONValeur::object();
  if (AAvecLibelle) {
    // A label given by the caller wins; StrLibelle is asked only when it is empty, which saves the
    // row read.
    const QString libelle = ALibelle.isEmpty() ? StrLibelle(ANumero) : ALibelle;
    if (!libelle.isEmpty()) SetString(&objet, QStringLiteral("L"), libelle);
  }
  SetString(&objet, QStringLiteral("N"), TexteIdent(ANumero));
  // Kind 0 is a real kind and is written; a negative one, such as -1, leaves "G" out.
  if (AGenre >= 0) SetInteger(&objet, QStringLiteral("G"), AGenre);
  // Ranks count from 1 and positions from 0: rank 3 gives "P" 2, and rank 0 gives -1, which the
  // next test leaves out. Without an index, or for row 0, the -2 itself stays and is left out the
  // same way.
  if (APosition == -2 && FIndex && ANumero != 0) APosition = FIndex->RangDeNumero(ANumero) - 1;
  if (APosition >= 0) SetInteger(&objet, QStringLiteral("P"), APosition);
  return objet;
}

// Goes from text to ident, then from ident to row number. ANumero is reset first, but it can hold
// a number on a false answer when the index knows the ident and the row does not exist, so callers
// go by the result.
bool TJSONUtilitaireXi::GetNumeroJSON(const TJSONValeur* AObjet, uint32_t& ANumero) const {
  ANumero = 0;
  QString texte;
  if (!GetString(AObjet, QStringLiteral("N"), cTailleMaxChaineJSON, texte)) return false;
  const uint32_t ident = IdentDepuisTexte(texte);
  // Ident 0 means no row and is not looked up; without a cipher, a text that is no number ends
  // here too.
  ANumero = ident == 0 ? 0 : FXi->NumeroDepuisIdent(ident);
  return ANumero != 0 && FXi->ArticleExiste(ANumero);
}

// A missing pair or one that is not an object gives nil, which the other overload answers with
// false and 0.
bool TJSONUtilitaireXi::GetNumeroJSON(const TJSONValeur* AParent, const QString& ANom, uint32_t& ANumero) const {
  return GetNumeroJSON(GetObjet(AParent, ANom), ANumero);
}

// --- the labels ----------------------------------------------------------------------

QString TXmlUtilitaireXiCalendrier::StrLibelle(uint32_t ANumero) const {
  // Row 0, a missing row and an empty field all come back as an empty text, so the three share the
  // default label.
  const QString libelle = ChampTexte(FXi, ANumero, &TypeCalendrier::Libelle);
  return libelle.isEmpty() ? JSONUtilitaireXi_RS_CalendrierDefaut() : libelle;
}
QString TXmlUtilitaireXiAppreciation::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeAppreciation::Intitule);
}
QString TXmlUtilitaireXiCalendrierNotation::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeCalendrierNotation::Libelle);
}
QString TXmlUtilitaireXiCalendrierNotationHistorique::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeCalendrierNotationHistorique::Libelle);
}
QString TXmlUtilitaireXiDecision::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeDecision::Libelle);
}
QString TXmlUtilitaireXiGenreNotation::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeGenreNotation::Libelle);
}
QString TXmlUtilitaireXiMatiere::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeMatiere::Libelle);
}
QString TXmlUtilitaireXiModule::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeModule::Libelle);
}
QString TXmlUtilitaireXiModuleNotation::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeModuleNotation::Libelle);
}
QString TXmlUtilitaireXiMotifAbsence::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeMotifAbsence::Libelle);
}
QString TXmlUtilitaireXiPeriodeNotation::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypePeriodeNotation::Libelle);
}
QString TXmlUtilitaireXiPeriodeNotationHistorique::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypePeriodeNotationHistorique::Libelle);
}
// Gives the Nom field alone, without a first name.
QString TXmlUtilitaireXiPersonnel::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypePersonnel::Nom);
}
QString TXmlUtilitaireXiProgramme::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeProgramme::Nom);
}
QString TXmlUtilitaireXiProgrammeContenu::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeProgrammeContenu::Nom);
}
QString TXmlUtilitaireXiRessource::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeRessource::Nom);
}
QString TXmlUtilitaireXiRessourceHistorique::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeRessourceHistorique::Nom);
}
QString TXmlUtilitaireXiDocumentJoint::StrLibelle(uint32_t ANumero) const {
  const TypeDocumentJoint* document = Rangee<TypeDocumentJoint>(FXi, ANumero);
  QString nom;
  // The record holds only the number of a row in the external files table; both the number and
  // that row are checked before the name is asked for, and nom stays empty otherwise.
  if (document && document->NumeroFichierExterne != 0 &&
      FBaseXiKS->XiFichierExterne()->ArticleExiste(document->NumeroFichierExterne))
    FBaseXiKS->XiFichierExterne()->NomFichier(document->NumeroFichierExterne, nom);
  return nom;
}
QString TXmlUtilitaireXiUrl::StrLibelle(uint32_t ANumero) const { return ChampTexte(FXi, ANumero, &TypeURL::Nom); }
// The label is composed by the display queries, not read from a field; without that query object
// it is empty.
QString TXmlUtilitaireXiEleve::StrLibelle(uint32_t ANumero) const {
  const TRequetesVisuEleve* visu = FBaseXiKS->RequetesVisu().Eleve;
  return visu ? visu->Libelle(ANumero, EntierEnParametresAffichage(cOptionsLibelleEleve)) : QString();
}
QString TXmlUtilitaireXiFamille::StrLibelle(uint32_t ANumero) const {
  const TRequetesVisuFamille* visu = FBaseXiKS->RequetesVisu().Famille;
  return visu ? visu->LibelleFamille(ANumero) : QString();
}
// Uses the same query object as the families, through a different method.
QString TXmlUtilitaireXiSousFamille::StrLibelle(uint32_t ANumero) const {
  const TRequetesVisuFamille* visu = FBaseXiKS->RequetesVisu().Famille;
  return visu ? visu->LibelleSousFamille(ANumero) : QString();
}
QString TXmlUtilitaireXiResponsable::StrLibelle(uint32_t ANumero) const {
  TRequetesVisuResponsable* visu = FBaseXiKS->RequetesVisu().Responsable;
  // The condition groups as (visu && ArticleExiste): GetNomFormate is called only for a row that
  // exists.
  return visu && FXi->ArticleExiste(ANumero) ? visu->GetNomFormate(ANumero, cModeLibelleResponsable) : QString();
}
QString TXmlUtilitaireXiSite::StrLibelle(uint32_t ANumero) const { return ChampTexte(FXi, ANumero, &TypeSite::Nom); }
QString TXmlUtilitaireXiUtilisateur::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeCopieUtilisateur::Nom);
}
QString TXmlUtilitaireXiMotifAnnulation::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypeMotifAnnulation::Libelle);
}
QString TXmlUtilitaireXiPartition::StrLibelle(uint32_t ANumero) const {
  return ChampTexte(FXi, ANumero, &TypePartition::Nom);
}

// Each class the header declares has its line here, those produced by KS_CONVERTISSEUR_XI
// included; a new converter needs one besides its StrLibelle.
KS_CLASSE_DEFINIE(TXmlDonnee_)
KS_CLASSE_DEFINIE(TJSONUtilitaireXi)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiKs)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiCalendrier)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiAppreciation)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiCalendrierNotation)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiCalendrierNotationHistorique)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiDecision)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiGenreNotation)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiMatiere)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiModule)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiModuleNotation)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiMotifAbsence)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiPeriodeNotation)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiPeriodeNotationHistorique)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiPersonnel)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiProgramme)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiProgrammeContenu)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiRessource)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiRessourceHistorique)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiDocumentJoint)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiUrl)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiEleve)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiFamille)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiSousFamille)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiResponsable)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiSite)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiUtilisateur)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiMotifAnnulation)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiPartition)
KS_CLASSE_DEFINIE(TXmlUtilitaireXiPublicationSurInternet)

}  // namespace ks
