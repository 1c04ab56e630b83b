#include "model/stockage/NetTableKS_ListesReference.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_MotifAbsence.h"
#include "model/interfaces/ServiceKS_MotifAnnulation.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, LibelleAnnule, "ANNULÉ")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, CodeAnnule, "ANN.")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifAnnulationDefaut, "Annulation")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, GenreCentreFormation, "Centre de formation")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, GenreUniversite, "Université")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, GenreLycee, "Lycée")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifNonConnu, "Motif non encore connu")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifExclusion, "Exclusion temporaire")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifMaladieCertificat, "Maladie avec certificat")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifMaladieSansCertificat, "Maladie sans certificat")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifTransport, "Problème de transport")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifFamille, "Raison familiale")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifRDVMedical, "RDV médical extérieur")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifRDVAdministratif, "RDV administratif")
KS_CHAINE_RESSOURCE(NetTableKS_ListesReference, MotifSansExcuses, "Sans excuses")

// --- lists of one text ------------------------------------------------------------------------

const TSQLListeUnTexte TNetActiviteEntreprise::SQL{"KAL_ACTIVITEENTREPRISE", "NOM", 30, false,
                                                  "IX_KAL_ACTIVITEENTREPRISE", true};
const TSQLListeUnTexte TNetAssurance::SQL{"KAL_ASSURANCE", "NOM", 80, true, nullptr, true};
const TSQLListeUnTexte TNetFonctionDansEntreprise::SQL{"KAL_FONCTIONDANSENTREPRISE", "NOM", 30, false,
                                                      "IX_KAL_FONCTIONDANSENTREPRISE", true};
const TSQLListeUnTexte TNetGenreEtablissement::SQL{"KAL_GENREETABLISSEMENT", "LIBELLE", 25, false, "IX_KAL_LIBELLE",
                                                  true};
const TSQLListeUnTexte TNetLienParente::SQL{"KAL_LIENPARENTE", "LIBELLE", 50, false, "IX_KAL_LIENPARENTE", true};
const TSQLListeUnTexte TNetModaliteAdmission::SQL{"KAL_MODALITEADMISSION", "LIBELLE", 60, true,
                                                 "IX_KAL_MODALITEADMISSION", true};
const TSQLListeUnTexte TNetMotifCotisation::SQL{"KAL_MOTIFCOTISATION", "NOM", 80, true, nullptr, true};
const TSQLListeUnTexte TNetMutuelle::SQL{"KAL_MUTUELLE", "NOM", 80, true, nullptr, true};
const TSQLListeUnTexte TNetProfession::SQL{"KAL_PROFESSION", "LIBELLE", 50, false, "IX_KAL_PROFESSION", true};
// The one IDENT of these lists without the not-null flag.
const TSQLListeUnTexte TNetProvince::SQL{"KAL_PROVINCE", "NOM", 80, false, "IX_KAL_PROVINCE", false};
const TSQLListeUnTexte TNetSituation::SQL{"KAL_SITUATION", "LIBELLE", 50, false, "IX_KAL_SITUATION", true};
const TSQLListeUnTexte TNetURL::SQL{nullptr, nullptr, 0, false, nullptr, true};

bool DeclarerListeUnTexteSQL(TStructureTable& AStructure, const TSQLListeUnTexte& ASQL) {
  if (!ASQL.Table) return false;
  const QString table = QString::fromLatin1(ASQL.Table);
  AStructure.SetNomTable(table);
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(ASQL.IdentNonNul);
  TStructureChamp* texte = AStructure.AjouterChamp(
      std::make_unique<TStructureChampChaine>(QString::fromLatin1(ASQL.Colonne), ASQL.Taille));
  texte->SetNullInterdit(ASQL.TexteNonNul);
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_") + table,
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  if (ASQL.Index)
    AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QString::fromLatin1(ASQL.Index),
                                                              std::initializer_list<TStructureChamp*>{texte}, true));
  return true;
}

void RemplirListeUnTexteSQL(TDictionnaireStructureChamp& AChamps, const TSQLListeUnTexte& ASQL, uint32_t AIdent,
                            const QString& ATexte) {
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(AIdent);
  AChamps.GetItem(QString::fromLatin1(ASQL.Colonne))->SetValeur(ATexte);
}

QString TexteChaineCourteStockee(uint16_t ALongueur, const char16_t* ACaracteres, int32_t ACapacite,
                                 Ptr<IResultat>& AErreur) {
  try {
    return ChaineCourteEnChaine(ALongueur, ACaracteres, ACapacite);
  } catch (const Exception& e) {
    // The row's conversion stops at this field; the row is still kept.
    const Ptr<IResultat> erreur = Nouveau<TErreur>(e.Message());
    if (!AErreur) AErreur = erreur;
    else AErreur->AjouterResultat(erreur.get());
    return {};
  }
}

void TNetGenreEtablissementAvant11_0_0::ConvertirLecture(const TypeNetGenreEtablissementAvant11_0_0& AEnregistrement,
                                                         TypeGenreEtablissement& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Libelle = TexteChaineCourteStockee(AEnregistrement.Libelle, AErreur);
}

void TNetModaliteAdmissionAvant11_0_0::ConvertirLecture(const TypeNetModaliteAdmissionAvant11_0_0& AEnregistrement,
                                                        TypeModaliteAdmission& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Libelle = TexteChaineCourteStockee(AEnregistrement.Libelle, AErreur);
}

// --- countries --------------------------------------------------------------------------------

bool TNetPays::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PAYS"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("CODE"), 3))->SetNullInterdit(true);
  TStructureChamp* nom = AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 30));
  nom->SetNullInterdit(true);
  TStructureChamp* nationalite =
      AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NATIONALITE"), 30));
  nationalite->SetNullInterdit(true);
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_PAYS"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_PAYS_NOM"),
                                                            std::initializer_list<TStructureChamp*>{nom}, true));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(
      QStringLiteral("IX_KAL_PAYS_NATIONALITE"), std::initializer_list<TStructureChamp*>{nationalite}, true));
  return true;
}

void TNetPays::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetPays*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("CODE"))->SetValeur(e.Code);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("NATIONALITE"))->SetValeur(e.Nationalite);
}

void TNetPays::ConvertirLecture(const TypeNetPays& AEnregistrement, TypePays& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Code = AEnregistrement.Code;
  ARecord.Nom = AEnregistrement.Nom;
  ARecord.Nationalite = AEnregistrement.Nationalite;
}

void TNetPays::ConvertirEcriture(const TypePays& ARecord, uint32_t, bool, TypeNetPays& AEnregistrement,
                                 Ptr<IResultat>&) {
  AEnregistrement.Ident = ARecord.Ident;
  AEnregistrement.Code = ARecord.Code;
  AEnregistrement.Nom = ARecord.Nom;
  AEnregistrement.Nationalite = ARecord.Nationalite;
}

// --- print formats ----------------------------------------------------------------------------

bool TNetFormatImpression::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_FORMATIMPRESSION"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  TStructureChamp* nom =
      AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOMFORMAT"), 50));
  nom->SetNullInterdit(true);
  TStructureChamp* genre =
      AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("GENREFORMAT")));
  genre->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampReference>(QStringLiteral("IDENTFICHIEREXTERNE")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampDate>(QStringLiteral("DATEMODIFICATION")));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_FORMATIMPRESSION"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_FORMATIMPRESSION"),
                                                            std::initializer_list<TStructureChamp*>{genre, nom}, true));
  return true;
}

// A foreign key from AColonne of AStructure to the IDENT of the table of
// class AClasse; nothing when that table is not exported.
void AjouterCleEtrangereListeReference(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                                       const char* ANom, const char* AColonne, const char* AClasse) {
  TStructureTable* cible = AStructures.value(QString::fromLatin1(AClasse), nullptr);
  TStructureChamp* champ = AStructure.GetChampDepuisNom(QString::fromLatin1(AColonne));
  TStructureChamp* champCible = cible ? cible->GetChampDepuisNom(QStringLiteral("IDENT")) : nullptr;
  if (!champ || !champCible) return;
  AStructure.AjouterContrainteFK(
      std::make_unique<TStructureContrainteFK>(QString::fromLatin1(ANom), champ, cible, champCible));
}

void TNetFormatImpression::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                  const QHash<QString, TStructureTable*>& AStructures) {
  AjouterCleEtrangereListeReference(AStructure, AStructures, "FK_FORMATIMPRFICHIEREXTERNE", "IDENTFICHIEREXTERNE",
                                    "TXiFichierExterne");
}

void TNetFormatImpression::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetFormatImpression*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOMFORMAT"))->SetValeur(e.NomDuFormat);
  AChamps.GetItem(QStringLiteral("GENREFORMAT"))->SetValeur(e.GenreFormat);
  AChamps.GetItem(QStringLiteral("IDENTFICHIEREXTERNE"))->SetValeur(e.IdentFichierExterne);
  AChamps.GetItem(QStringLiteral("DATEMODIFICATION"))->SetValeur(double(e.DateModification));
}

void TNetFormatImpression::ConvertirLecture(const TypeNetFormatImpression& AEnregistrement,
                                            TypeFormatImpression& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.NomDuFormat = AEnregistrement.NomDuFormat;
  // The low byte of the stored ordinal.
  ARecord.GenreFormat = TypeGenreFormatImpression(uint8_t(AEnregistrement.GenreFormat & 0xFF));
  ARecord.NumeroFichierExterne = IdentEnNumero(BaseXiKS() ? BaseXiKS()->XiFichierExterne() : nullptr,
                                               AEnregistrement.IdentFichierExterne, TypeRegleReference::RR_Obligatoire,
                                               AErreur, TableConvertie());
  ARecord.DateModification = AEnregistrement.DateModification;
}

void TNetFormatImpression::ConvertirEcriture(const TypeFormatImpression& ARecord, uint32_t, bool,
                                             TypeNetFormatImpression& AEnregistrement, Ptr<IResultat>& AErreur) {
  AEnregistrement.Ident = ARecord.Ident;
  AEnregistrement.NomDuFormat = ARecord.NomDuFormat;
  AEnregistrement.GenreFormat = uint32_t(ARecord.GenreFormat);
  AEnregistrement.IdentFichierExterne =
      NumeroEnIdent(BaseXiKS() ? BaseXiKS()->XiFichierExterne() : nullptr, ARecord.NumeroFichierExterne,
                    TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  AEnregistrement.DateModification = ARecord.DateModification;
}

// --- translation changes ----------------------------------------------------------------------

bool TNetModificationTraduction::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MODIDFTRADUCTION"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("VALEURDEFAUT"), 255));
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("VALEURMODIFIEE"), 255));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_MODIDFTRADUCTION"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  return true;
}

void TNetModificationTraduction::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetModificationTraduction*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("VALEURDEFAUT"))->SetValeur(e.ValeurDefaut);
  AChamps.GetItem(QStringLiteral("VALEURMODIFIEE"))->SetValeur(e.ValeurModifiee);
}

void TNetModificationTraduction::ConvertirLecture(const TypeNetModificationTraduction& AEnregistrement,
                                                  TypeModificationTraduction& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.ValeurDefaut = AEnregistrement.ValeurDefaut;
  ARecord.ValeurModifiee = AEnregistrement.ValeurModifiee;
}

void TNetModificationTraduction::ConvertirEcriture(const TypeModificationTraduction& ARecord, uint32_t, bool,
                                                   TypeNetModificationTraduction& AEnregistrement, Ptr<IResultat>&) {
  AEnregistrement.Ident = ARecord.Ident;
  AEnregistrement.ValeurDefaut = ARecord.ValeurDefaut;
  AEnregistrement.ValeurModifiee = ARecord.ValeurModifiee;
}

// --- absence reasons --------------------------------------------------------------------------

bool TNetMotifAbsence::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MOTIFABSENCE"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampCouleur>(QStringLiteral("COULEUR")));
  TStructureChamp* libelle =
      AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 255));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("ESTPARDEFAUT")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("ESTJUSTIFIE")));
  for (const char* colonne : {"IDENTLETTRETYPEELEVE", "IDENTLETTRETYPERESPONSABLE", "IDENTSMSTYPEELEVE",
                              "IDENTSMSTYPERESPONSABLE"})
    AStructure.AjouterChamp(std::make_unique<TStructureChampReference>(QString::fromLatin1(colonne)));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_MOTIFABSENCE"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_KAL_MOTIFABSENCE"),
                                                            std::initializer_list<TStructureChamp*>{libelle}, true));
  return true;
}

void TNetMotifAbsence::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                              const QHash<QString, TStructureTable*>& AStructures) {
  AjouterCleEtrangereListeReference(AStructure, AStructures, "FK_MOTIFABSENCESMSTYPEELEVE", "IDENTSMSTYPEELEVE",
                                    "TXiSMSType");
  AjouterCleEtrangereListeReference(AStructure, AStructures, "FK_MOTIFABSENCELETTRETYPEELEVE",
                                    "IDENTLETTRETYPEELEVE", "TXiLettreType");
  AjouterCleEtrangereListeReference(AStructure, AStructures, "FK_MOTIFABSENCESMSTYPERESP", "IDENTSMSTYPERESPONSABLE",
                                    "TXiSMSType");
  AjouterCleEtrangereListeReference(AStructure, AStructures, "FK_MOTIFABSENCELETTRETYPERESP",
                                    "IDENTLETTRETYPERESPONSABLE", "TXiLettreType");
}

void TNetMotifAbsence::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMotifAbsence*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("COULEUR"))->SetValeur(int32_t(e.Couleur));
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("ESTPARDEFAUT"))->SetValeur(bool(e.EstParDefaut));
  AChamps.GetItem(QStringLiteral("ESTJUSTIFIE"))->SetValeur(bool(e.EstJustifie));
  AChamps.GetItem(QStringLiteral("IDENTLETTRETYPEELEVE"))->SetValeur(e.IdentLettreTypeEleve);
  AChamps.GetItem(QStringLiteral("IDENTLETTRETYPERESPONSABLE"))->SetValeur(e.IdentLettreTypeResponsable);
  AChamps.GetItem(QStringLiteral("IDENTSMSTYPEELEVE"))->SetValeur(e.IdentSMSTypeEleve);
  AChamps.GetItem(QStringLiteral("IDENTSMSTYPERESPONSABLE"))->SetValeur(e.IdentSMSTypeResponsable);
}

void TNetMotifAbsence::ConvertirLecture(const TypeNetMotifAbsence& AEnregistrement, TypeMotifAbsence& ARecord,
                                        Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  TXiClientServeur_* lettres = base ? base->XiLettreType() : nullptr;
  TXiClientServeur_* sms = base ? base->XiSMSType() : nullptr;
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Couleur = AEnregistrement.Couleur;
  ARecord.Libelle = AEnregistrement.Libelle;
  ARecord.EstJustifie = AEnregistrement.EstJustifie;
  ARecord.EstParDefaut = AEnregistrement.EstParDefaut;
  ARecord.LettreTypeEleve =
      IdentEnNumero(lettres, AEnregistrement.IdentLettreTypeEleve, optionnelle, AErreur, TableConvertie());
  ARecord.LettreTypeResponsable =
      IdentEnNumero(lettres, AEnregistrement.IdentLettreTypeResponsable, optionnelle, AErreur, TableConvertie());
  ARecord.SMSTypeEleve = IdentEnNumero(sms, AEnregistrement.IdentSMSTypeEleve, optionnelle, AErreur, TableConvertie());
  ARecord.SMSTypeResponsable =
      IdentEnNumero(sms, AEnregistrement.IdentSMSTypeResponsable, optionnelle, AErreur, TableConvertie());
}

void TNetMotifAbsence::ConvertirEcriture(const TypeMotifAbsence& ARecord, uint32_t, bool,
                                         TypeNetMotifAbsence& AEnregistrement, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  TXiClientServeur_* lettres = base ? base->XiLettreType() : nullptr;
  TXiClientServeur_* sms = base ? base->XiSMSType() : nullptr;
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  AEnregistrement.Ident = ARecord.Ident;
  AEnregistrement.Couleur = ARecord.Couleur;
  AEnregistrement.Libelle = ARecord.Libelle;
  AEnregistrement.EstParDefaut = ARecord.EstParDefaut;
  AEnregistrement.EstJustifie = ARecord.EstJustifie;
  AEnregistrement.IdentLettreTypeEleve =
      NumeroEnIdent(lettres, ARecord.LettreTypeEleve, optionnelle, AErreur, TableConvertie());
  AEnregistrement.IdentLettreTypeResponsable =
      NumeroEnIdent(lettres, ARecord.LettreTypeResponsable, optionnelle, AErreur, TableConvertie());
  AEnregistrement.IdentSMSTypeEleve = NumeroEnIdent(sms, ARecord.SMSTypeEleve, optionnelle, AErreur, TableConvertie());
  AEnregistrement.IdentSMSTypeResponsable =
      NumeroEnIdent(sms, ARecord.SMSTypeResponsable, optionnelle, AErreur, TableConvertie());
}

void TNetMotifAbsenceAvant10_0_1::ConvertirLecture(const TypeNetMotifAbsenceAvant10_0_1& AEnregistrement,
                                                   TypeMotifAbsence& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Couleur = AEnregistrement.Couleur;
  ARecord.Libelle = AEnregistrement.Libelle;
  ARecord.EstJustifie = AEnregistrement.EstJustifie;
  ARecord.EstParDefaut = AEnregistrement.EstParDefaut;
  ARecord.LettreTypeEleve = IdentEnNumero(base ? base->XiLettreType() : nullptr, AEnregistrement.IdentLettreType,
                                          optionnelle, AErreur, TableConvertie());
  ARecord.SMSTypeEleve = IdentEnNumero(base ? base->XiSMSType() : nullptr, AEnregistrement.IdentSMSType, optionnelle,
                                       AErreur, TableConvertie());
  ARecord.LettreTypeResponsable = 0;
  ARecord.SMSTypeResponsable = 0;
}

// --- cancellation reasons ---------------------------------------------------------------------

bool TNetMotifAnnulation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MotifAnnulation"));
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("LIBELLE"), 255));
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("ESTDEFAUT")));
  for (const char* colonne : {"LIBELLEENSEIGNANT", "LIBELLEPUBLIC", "LIBELLESALLE"})
    AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QString::fromLatin1(colonne), 30));
  for (const char* colonne : {"CODEENSEIGNANT", "CODEPUBLIC", "CODESALLE"})
    AStructure.AjouterChamp(std::make_unique<TStructureChampChaine>(QString::fromLatin1(colonne), 4));
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_KAL_MOTIFANNULATION"),
                                                                      std::initializer_list<TStructureChamp*>{ident}));
  return true;
}

void TNetMotifAnnulation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMotifAnnulation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("ESTDEFAUT"))->SetValeur(bool(e.EstDefaut));
  AChamps.GetItem(QStringLiteral("LIBELLEENSEIGNANT"))->SetValeur(e.LibelleProf);
  AChamps.GetItem(QStringLiteral("LIBELLEPUBLIC"))->SetValeur(e.LibellePublic);
  AChamps.GetItem(QStringLiteral("LIBELLESALLE"))->SetValeur(e.LibelleSalle);
  AChamps.GetItem(QStringLiteral("CODEENSEIGNANT"))->SetValeur(e.CodeProf);
  AChamps.GetItem(QStringLiteral("CODEPUBLIC"))->SetValeur(e.CodePublic);
  AChamps.GetItem(QStringLiteral("CODESALLE"))->SetValeur(e.CodeSalle);
}

void TNetMotifAnnulation::ConvertirLecture(const TypeNetMotifAnnulation& AEnregistrement, TypeMotifAnnulation& ARecord,
                                           Ptr<IResultat>&) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Libelle = AEnregistrement.Libelle;
  ARecord.EstDefaut = AEnregistrement.EstDefaut;
  ARecord.LibelleProf = AEnregistrement.LibelleProf;
  ARecord.LibellePublic = AEnregistrement.LibellePublic;
  ARecord.LibelleSalle = AEnregistrement.LibelleSalle;
  ARecord.CodeProf = AEnregistrement.CodeProf;
  ARecord.CodePublic = AEnregistrement.CodePublic;
  ARecord.CodeSalle = AEnregistrement.CodeSalle;
}

void TNetMotifAnnulation::ConvertirEcriture(const TypeMotifAnnulation& ARecord, uint32_t, bool,
                                            TypeNetMotifAnnulation& AEnregistrement, Ptr<IResultat>&) {
  AEnregistrement.Ident = ARecord.Ident;
  AEnregistrement.Libelle = ARecord.Libelle;
  AEnregistrement.EstDefaut = ARecord.EstDefaut;
  AEnregistrement.LibelleProf = ARecord.LibelleProf;
  AEnregistrement.LibellePublic = ARecord.LibellePublic;
  AEnregistrement.LibelleSalle = ARecord.LibelleSalle;
  AEnregistrement.CodeProf = ARecord.CodeProf;
  AEnregistrement.CodePublic = ARecord.CodePublic;
  AEnregistrement.CodeSalle = ARecord.CodeSalle;
}

void TNetMotifAnnulationAvant12_0_0::ConvertirLecture(const TypeNetMotifAnnulationAvant12_0_0& AEnregistrement,
                                                      TypeMotifAnnulation& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnregistrement.Ident;
  ARecord.Libelle = AEnregistrement.Libelle;
  ARecord.EstDefaut = AEnregistrement.EstDefaut;
  const QString libelle = NetTableKS_ListesReference_RS_LibelleAnnule();
  const QString code = NetTableKS_ListesReference_RS_CodeAnnule();
  ARecord.LibelleProf = ARecord.LibellePublic = ARecord.LibelleSalle = libelle;
  ARecord.CodeProf = ARecord.CodePublic = ARecord.CodeSalle = code;
}

// --- initial rows -----------------------------------------------------------------------------

void TGestionnaireArticlesInitiauxGenreEtablissement::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  TXiGenreEtablissement* table = BaseXiKS()->XiGenreEtablissement();
  const Ptr<IServiceGenreEtablissement> service = ServiceGenreEtablissement(BaseXiKS());
  if (!table || !service) return;
  for (const QString& libelle :
       {NetTableKS_ListesReference_RS_GenreCentreFormation(), NetTableKS_ListesReference_RS_GenreUniversite(),
        NetTableKS_ListesReference_RS_GenreLycee()}) {
    if (table->NumeroParLibelle(libelle) != 0) continue;
    uint32_t numero = 0;
    try {
      service->Creer(libelle, numero);
    } catch (const Exception&) {
      // A refused creation leaves the next row to be created.
    }
  }
}

void TGestionnaireArticlesInitiauxMotifAbsence::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  TXiMotifAbsence* table = BaseXiKS()->XiMotifAbsence();
  const Ptr<IServiceMotifAbsence> service = ServiceMotifAbsence(BaseXiKS());
  if (!table || !service) return;
  const struct {
    QString Libelle;
    TColor Couleur;
    bool EstJustifie;
    bool EstParDefaut;
  } motifs[] = {
      {NetTableKS_ListesReference_RS_MotifNonConnu(), 0xC0C0C0, false, true},
      {NetTableKS_ListesReference_RS_MotifExclusion(), 0x0000FF, true, false},
      {NetTableKS_ListesReference_RS_MotifMaladieCertificat(), 0x00FF00, true, false},
      {NetTableKS_ListesReference_RS_MotifMaladieSansCertificat(), 0x008000, true, false},
      {NetTableKS_ListesReference_RS_MotifTransport(), 0xFF0000, true, false},
      {NetTableKS_ListesReference_RS_MotifFamille(), 0x00FFFF, true, false},
      {NetTableKS_ListesReference_RS_MotifRDVMedical(), 0x408000, true, false},
      {NetTableKS_ListesReference_RS_MotifRDVAdministratif(), 0x0080FF, true, false},
      {NetTableKS_ListesReference_RS_MotifSansExcuses(), 0x8080FF, false, false},
      {TXiMotifAbsence::LibelleJustifie(), 0x80FF80, true, false},
      {TXiMotifAbsence::LibelleInjustifie(), 0x8080FF, false, false},
  };
  for (const auto& m : motifs) {
    bool existe = false;
    for (uint32_t numero : table->Numeros()) existe = existe || table->Lire(numero).Libelle == m.Libelle;
    if (existe) continue;
    // From the table's blank record.
    TypeMotifAbsence motif{};
    motif.Libelle = m.Libelle;
    motif.Couleur = m.Couleur;
    motif.EstJustifie = m.EstJustifie;
    motif.EstParDefaut = m.EstParDefaut;
    uint32_t numero = 0;
    try {
      service->CreerSurModele(motif, numero);
    } catch (const Exception&) {
      // A refused creation leaves the next row to be created.
    }
  }
}

void TGestionnaireArticlesInitiauxMotifAnnulation::CreerArticlesInitiaux(bool AFlag) {
  if (!BaseXiKS()) return;
  TXiMotifAnnulation* table = BaseXiKS()->XiMotifAnnulation();
  if (!table) return;
  const bool ajoutPermis = !AFlag;
  std::vector<uint32_t> parDefaut;
  for (uint32_t numero : table->Numeros())
    if (bool(table->Lire(numero).EstDefaut)) parDefaut.push_back(numero);
  if (!parDefaut.empty()) {
    if (!ajoutPermis) return;
    // The first stays the default; the others are cleared in the table itself.
    for (std::size_t i = 1; i < parDefaut.size(); ++i) {
      TypeMotifAnnulation motif = table->Lire(parDefaut[i]);
      motif.EstDefaut = false;
      table->MettreAJour(parDefaut[i], motif);
    }
    return;
  }
  if (!ajoutPermis) return;
  const QString libelle = NetTableKS_ListesReference_RS_MotifAnnulationDefaut();
  for (uint32_t numero : table->Numeros()) {
    if (table->Lire(numero).Libelle != libelle) continue;
    TypeMotifAnnulation motif = table->Lire(numero);
    motif.EstDefaut = true;
    table->MettreAJour(numero, motif);
    return;
  }
  const Ptr<IServiceMotifAnnulation> service = ServiceMotifAnnulation(BaseXiKS());
  if (!service) return;
  uint32_t numero = 0;
  try {
    service->Creer(libelle, true, numero);
  } catch (const Exception&) {
    // The base then has no default reason; nothing else to do.
  }
}

// --- instanciators ----------------------------------------------------------------------------

// The line's table with no older layout: the current descriptor D over the table class T.
template <class D, class T>
TNetXi* InstancierListeReference(TNetBase* ANetBase, int32_t ARang) {
  return InstancierTableKS(ANetBase, LigneTableKS(ARang), {}, &FabriqueNetXiKS<D>, &T::Class());
}

// The line's table with an older layout AV before the current one D, whose
// initial rows manager G the base declares for T.
template <class AV, class D, class T, class G>
TNetXi* InstancierListeAvecArticlesInitiaux(TNetBase* ANetBase, int32_t ARang) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(ARang), {&FabriqueNetXiKS<AV>}, &FabriqueNetXiKS<D>, &T::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(T::Class(), Nouveau<G>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursListesReference::ActiviteEntreprise(TNetBase* ANetBase) {
  return InstancierListeReference<TNetActiviteEntreprise, TXiActiviteEntreprise>(ANetBase, 1);
}
TNetXi* TInstanciateursListesReference::Assurance(TNetBase* ANetBase) {
  return InstancierListeReference<TNetAssurance, TXiAssurance>(ANetBase, 2);
}
TNetXi* TInstanciateursListesReference::FonctionDansEntreprise(TNetBase* ANetBase) {
  return InstancierListeReference<TNetFonctionDansEntreprise, TXiFonctionDansEntreprise>(ANetBase, 18);
}
TNetXi* TInstanciateursListesReference::FormatImpression(TNetBase* ANetBase) {
  return InstancierListeReference<TNetFormatImpression, TXiFormatImpression>(ANetBase, 19);
}
TNetXi* TInstanciateursListesReference::GenreEtablissement(TNetBase* ANetBase) {
  return InstancierListeAvecArticlesInitiaux<TNetGenreEtablissementAvant11_0_0, TNetGenreEtablissement, TXiGenreEtablissement,
                                             TGestionnaireArticlesInitiauxGenreEtablissement>(ANetBase, 20);
}
TNetXi* TInstanciateursListesReference::LienParente(TNetBase* ANetBase) {
  return InstancierListeReference<TNetLienParente, TXiLienParente>(ANetBase, 25);
}
TNetXi* TInstanciateursListesReference::ModaliteAdmission(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(29), {&FabriqueNetXiKS<TNetModaliteAdmissionAvant11_0_0>},
                           &FabriqueNetXiKS<TNetModaliteAdmission>, &TXiModaliteAdmission::Class());
}
TNetXi* TInstanciateursListesReference::ModificationTraduction(TNetBase* ANetBase) {
  return InstancierListeReference<TNetModificationTraduction, TXiModificationTraduction>(ANetBase, 30);
}
TNetXi* TInstanciateursListesReference::MotifAnnulation(TNetBase* ANetBase) {
  return InstancierListeAvecArticlesInitiaux<TNetMotifAnnulationAvant12_0_0, TNetMotifAnnulation, TXiMotifAnnulation,
                                             TGestionnaireArticlesInitiauxMotifAnnulation>(ANetBase, 33);
}
TNetXi* TInstanciateursListesReference::MotifCotisation(TNetBase* ANetBase) {
  return InstancierListeReference<TNetMotifCotisation, TXiMotifCotisation>(ANetBase, 34);
}
TNetXi* TInstanciateursListesReference::Mutuelle(TNetBase* ANetBase) {
  return InstancierListeReference<TNetMutuelle, TXiMutuelle>(ANetBase, 35);
}
TNetXi* TInstanciateursListesReference::Pays(TNetBase* ANetBase) {
  return InstancierListeReference<TNetPays, TXiPays>(ANetBase, 38);
}
TNetXi* TInstanciateursListesReference::Profession(TNetBase* ANetBase) {
  return InstancierListeReference<TNetProfession, TXiProfession>(ANetBase, 45);
}
TNetXi* TInstanciateursListesReference::Province(TNetBase* ANetBase) {
  return InstancierListeReference<TNetProvince, TXiProvince>(ANetBase, 46);
}
TNetXi* TInstanciateursListesReference::Situation(TNetBase* ANetBase) {
  return InstancierListeReference<TNetSituation, TXiSituation>(ANetBase, 70);
}
TNetXi* TInstanciateursListesReference::MotifAbsence(TNetBase* ANetBase) {
  return InstancierListeAvecArticlesInitiaux<TNetMotifAbsenceAvant10_0_1, TNetMotifAbsence, TXiMotifAbsence,
                                             TGestionnaireArticlesInitiauxMotifAbsence>(ANetBase, 114);
}
TNetXi* TInstanciateursListesReference::URL(TNetBase* ANetBase) {
  return InstancierListeReference<TNetURL, TXiURL>(ANetBase, 147);
}

}  // namespace ks
