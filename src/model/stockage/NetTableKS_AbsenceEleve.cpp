#include "model/stockage/NetTableKS_AbsenceEleve.h"

#include "database/base/BaseXi.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_AbsenceEleve, AbsenceHorsGrille, "Absence hors grille")

namespace net_table_absence_eleve {

// The fields an older absence shares with the current layout, by name.
template <class T>
TypeNetAbsenceEleve EnAbsenceCouranteNAE(const T& A) {
  TypeNetAbsenceEleve e;
  e.Ident = A.Ident;
  e.SemaineDebut = A.SemaineDebut;
  e.PlaceDebut = int32_t(A.PlaceDebut);
  e.SemaineFin = A.SemaineFin;
  e.PlaceFin = int32_t(A.PlaceFin);
  e.IdentEleve = A.IdentEleve;
  e.Reglee = A.Reglee;
  e.IdentLettreTypeEleve = A.IdentLettreTypeEleve;
  e.IdentLettreTypeResponsable = A.IdentLettreTypeResponsable;
  e.IdentSMSTypeEleve = A.IdentSMSTypeEleve;
  e.IdentSMSTypeResponsable = A.IdentSMSTypeResponsable;
  e.CompteurLettresEnvoyees = A.CompteurLettresEnvoyees;
  e.CompteurSMSEnvoyes = A.CompteurSMSEnvoyes;
  return e;
}

// The reason of an absence that carries none: by the label its settled flag
// gives, else the default reason, else none.
uint32_t MotifSelonRegleeNAE(TBaseXiKS* ABase, bool AReglee) {
  TXiMotifAbsence* motifs = ABase ? ABase->XiMotifAbsence() : nullptr;
  if (!motifs) return 0;
  const uint32_t motif = AReglee ? motifs->NumeroMotifJustifie() : motifs->NumeroMotifInjustifie();
  return motif != 0 ? motif : motifs->NumeroMotifParDefaut();
}

}  // namespace net_table_absence_eleve

using namespace net_table_absence_eleve;

void CreerMotifsAbsenceInitiauxKS(TBaseXi* ABase) {
  if (ABase) ABase->CreerArticlesInitiaux(&TXiMotifAbsence::Class(), false);
}

// --- absences ------------------------------------------------------------------------------

void LireAbsenceEleveKS(TNetXiKS& ADescripteur, const TypeNetAbsenceEleve& AEnr, TypeLectureAbsence ALecture,
                        TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  TXiClientServeur_* lettres = base ? base->XiLettreType() : nullptr;
  TXiClientServeur_* sms = base ? base->XiSMSType() : nullptr;
  ARecord = TypeAbsenceEleve{};
  ARecord.Ident = AEnr.Ident;
  ARecord.SemaineDebut = AEnr.SemaineDebut;
  ARecord.PlaceDebut = AEnr.PlaceDebut;
  ARecord.SemaineFin = AEnr.SemaineFin;
  ARecord.PlaceFin = AEnr.PlaceFin;
  ARecord.NumeroEleve = IdentEnNumero(base ? base->XiEleve() : nullptr, AEnr.IdentEleve,
                                      TypeRegleReference::RR_Obligatoire, AErreur, convertie);
  ARecord.Reglee = AEnr.Reglee;
  ARecord.NumeroMotifAbsence =
      ALecture == TypeLectureAbsence::laSansMotif
          ? MotifSelonRegleeNAE(base, bool(AEnr.Reglee))
          : IdentEnNumero(base ? base->XiMotifAbsence() : nullptr, AEnr.IdentMotifAbsence, optionnelle, AErreur,
                          convertie);
  ARecord.NumeroLettreTypeEleve = IdentEnNumero(lettres, AEnr.IdentLettreTypeEleve, optionnelle, AErreur, convertie);
  ARecord.NumeroLettreTypeResponsable =
      IdentEnNumero(lettres, AEnr.IdentLettreTypeResponsable, optionnelle, AErreur, convertie);
  // The row keeps the tutor before the company tutor, the record the reverse: by name.
  ARecord.NumeroLettreTypeTuteur = IdentEnNumero(lettres, AEnr.IdentLettreTypeTuteur, optionnelle, AErreur, convertie);
  ARecord.NumeroLettreTypeMaitreDeStage =
      IdentEnNumero(lettres, AEnr.IdentLettreTypeMaitreDeStage, optionnelle, AErreur, convertie);
  ARecord.NumeroLettreTypeResponsableDeStage =
      IdentEnNumero(lettres, AEnr.IdentLettreTypeResponsableDeStage, optionnelle, AErreur, convertie);
  ARecord.NumeroSMSTypeEleve = IdentEnNumero(sms, AEnr.IdentSMSTypeEleve, optionnelle, AErreur, convertie);
  ARecord.NumeroSMSTypeResponsable = IdentEnNumero(sms, AEnr.IdentSMSTypeResponsable, optionnelle, AErreur, convertie);
  ARecord.CompteurLettresEnvoyees = AEnr.CompteurLettresEnvoyees;
  ARecord.CompteurSMSEnvoyes = AEnr.CompteurSMSEnvoyes;
  if (ALecture == TypeLectureAbsence::laCourante) {
    TXiClientServeur_* table = net_table_cours::TableModifiantNTC(base, AEnr.GenreModifiant);
    ARecord.Modifiant = {AEnr.GenreModifiant,
                         table ? IdentEnNumero(table, AEnr.IdentModifiant, optionnelle, AErreur, convertie) : 0};
  } else {
    // Recorded before authors were kept: the supervisor's copy, 0 without one.
    const TRequetesAdministreUtilisateur* administres = base ? base->Requetes().AdministreUtilisateur : nullptr;
    ARecord.Modifiant = {TypeGenreModifiant::dmUtilisateur, administres ? administres->GetCopieSuperviseur() : 0};
  }
  if (TGestionConversionGrilleHoraire* conversion = base ? ConversionGrille(base) : nullptr) {
    // The weeks stay; both places are converted together, or the absence is dropped.
    if (!conversion->ConvertirPlaceDebutEtPlaceFin(ARecord.PlaceDebut, ARecord.PlaceFin))
      AErreur = Nouveau<TErreurAbandonLectureArticle>(NetTableKS_AbsenceEleve_RS_AbsenceHorsGrille());
  }
}

void TNetAbsenceEleve::ConvertirLecture(const TypeNetAbsenceEleve& AEnr, TypeAbsenceEleve& ARecord,
                                        Ptr<IResultat>& AErreur) {
  LireAbsenceEleveKS(*this, AEnr, TypeLectureAbsence::laCourante, ARecord, AErreur);
}

void TNetAbsenceEleveAvant12_0_1::ConvertirLecture(const TypeNetAbsenceEleveAvant12_0_1& AEnr,
                                                   TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetAbsenceEleve e = EnAbsenceCouranteNAE(AEnr);
  e.IdentMotifAbsence = AEnr.IdentMotifAbsence;
  e.IdentLettreTypeMaitreDeStage = AEnr.IdentLettreTypeMaitreDeStage;
  e.IdentLettreTypeTuteur = AEnr.IdentLettreTypeTuteur;
  e.IdentLettreTypeResponsableDeStage = AEnr.IdentLettreTypeResponsableDeStage;
  LireAbsenceEleveKS(*this, e, TypeLectureAbsence::laSansModifiant, ARecord, AErreur);
}

void TNetAbsenceEleveAvant12_0_0::ConvertirLecture(const TypeNetAbsenceEleveAvant12_0_0& AEnr,
                                                   TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetAbsenceEleve e = EnAbsenceCouranteNAE(AEnr);
  e.IdentMotifAbsence = AEnr.IdentMotifAbsence;
  LireAbsenceEleveKS(*this, e, TypeLectureAbsence::laSansModifiant, ARecord, AErreur);
}

void TNetAbsenceEleveAvant10_0_0::ConvertirLecture(const TypeNetAbsenceEleveAvant10_0_0& AEnr,
                                                   TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur) {
  LireAbsenceEleveKS(*this, EnAbsenceCouranteNAE(AEnr), TypeLectureAbsence::laSansMotif, ARecord, AErreur);
}

void TNetAbsenceEleve::ConvertirEcriture(const TypeAbsenceEleve& ARecord, uint32_t, bool, TypeNetAbsenceEleve& AEnr,
                                         Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  TXiClientServeur_* lettres = base ? base->XiLettreType() : nullptr;
  TXiClientServeur_* sms = base ? base->XiSMSType() : nullptr;
  AEnr.Ident = ARecord.Ident;
  AEnr.SemaineDebut = ARecord.SemaineDebut;
  AEnr.PlaceDebut = ARecord.PlaceDebut;
  AEnr.SemaineFin = ARecord.SemaineFin;
  AEnr.PlaceFin = ARecord.PlaceFin;
  AEnr.IdentEleve = NumeroEnIdent(base ? base->XiEleve() : nullptr, ARecord.NumeroEleve,
                                  TypeRegleReference::RR_Obligatoire, AErreur, convertie);
  AEnr.Reglee = ARecord.Reglee;
  AEnr.IdentMotifAbsence = NumeroEnIdent(base ? base->XiMotifAbsence() : nullptr, ARecord.NumeroMotifAbsence,
                                         optionnelle, AErreur, convertie);
  AEnr.IdentLettreTypeEleve = NumeroEnIdent(lettres, ARecord.NumeroLettreTypeEleve, optionnelle, AErreur, convertie);
  AEnr.IdentLettreTypeResponsable =
      NumeroEnIdent(lettres, ARecord.NumeroLettreTypeResponsable, optionnelle, AErreur, convertie);
  AEnr.IdentLettreTypeMaitreDeStage =
      NumeroEnIdent(lettres, ARecord.NumeroLettreTypeMaitreDeStage, optionnelle, AErreur, convertie);
  AEnr.IdentLettreTypeTuteur = NumeroEnIdent(lettres, ARecord.NumeroLettreTypeTuteur, optionnelle, AErreur, convertie);
  AEnr.IdentLettreTypeResponsableDeStage =
      NumeroEnIdent(lettres, ARecord.NumeroLettreTypeResponsableDeStage, optionnelle, AErreur, convertie);
  AEnr.IdentSMSTypeEleve = NumeroEnIdent(sms, ARecord.NumeroSMSTypeEleve, optionnelle, AErreur, convertie);
  AEnr.IdentSMSTypeResponsable = NumeroEnIdent(sms, ARecord.NumeroSMSTypeResponsable, optionnelle, AErreur, convertie);
  AEnr.CompteurLettresEnvoyees = ARecord.CompteurLettresEnvoyees;
  AEnr.CompteurSMSEnvoyes = ARecord.CompteurSMSEnvoyes;
  AEnr.GenreModifiant = ARecord.Modifiant.Genre;
  TXiClientServeur_* table = net_table_cours::TableModifiantNTC(base, ARecord.Modifiant.Genre);
  AEnr.IdentModifiant = table ? NumeroEnIdent(table, ARecord.Modifiant.Numero, optionnelle, AErreur, convertie) : 0;
}

bool TNetAbsenceEleve::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_ABSENCEETUDIANT"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("SEMAINEDEBUT")));
  ColonneEntierSQL(AStructure, "PLACEDEBUT");
  TStructureChamp* semaineFin =
      AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("SEMAINEFIN")));
  TStructureChamp* placeFin = ColonneEntierSQL(AStructure, "PLACEFIN");
  TStructureChamp* eleve = ColonneReferenceSQL(AStructure, "IDENTETUDIANT", false);
  // The reason before the settled flag: each column is filled by its name.
  ColonneReferenceSQL(AStructure, "IDENTMOTIFABS", false);
  AStructure.AjouterChamp(std::make_unique<TStructureChampBoolean>(QStringLiteral("REGLEE")));
  for (const char* lettre :
       {"IDENTLETTREETUDIANT", "IDENTLETTRERESP", "IDENTLETTREMDS", "IDENTLETTRETUTEUR", "IDENTLETTRERESPSTAGE",
        "IDENTSMSETUDIANT", "IDENTSMSRESP"})
    ColonneReferenceSQL(AStructure, lettre, false);
  ColonneEntierSQL(AStructure, "NBLETTRESENVOYEES");
  ColonneEntierSQL(AStructure, "NBSMSENVOYES");
  ClePrimaireSQL(AStructure, "PK_KAL_ABSENCEETUDIANT", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_ABSENCETUDIANT", {eleve, semaineFin, placeFin});
  return true;
}

void TNetAbsenceEleve::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                              const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_ABSENCEETUDIANTETUDIANT", "IDENTETUDIANT", "TXiEleve"},
      {"FK_ABSENCEETUDIANTMOTIFABS", "IDENTMOTIFABS", "TXiMotifAbsence"},
      {"FK_ABSENCEETUDIANTLETTREETUD", "IDENTLETTREETUDIANT", "TXiLettreType"},
      {"FK_ABSENCEETUDIANTLETTRERESP", "IDENTLETTRERESP", "TXiLettreType"},
      {"FK_ABSENCEETUDIANTLETTREMDS", "IDENTLETTREMDS", "TXiLettreType"},
      {"FK_ABSENCEETUDIANTLETTRETUTEUR", "IDENTLETTRETUTEUR", "TXiLettreType"},
      {"FK_ABSENCEETUDLETTRERESPSTAGE", "IDENTLETTRERESPSTAGE", "TXiLettreType"},
      {"FK_ABSENCEETUDIANTSMSETUD", "IDENTSMSETUDIANT", "TXiSMSType"},
      {"FK_ABSENCEETUDIANTSMSRESP", "IDENTSMSRESP", "TXiSMSType"},
  };
  for (const auto& cle : cles) CleEtrangereSQL(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetAbsenceEleve::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetAbsenceEleve*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("SEMAINEDEBUT")->SetValeur(e.SemaineDebut);
  champ("PLACEDEBUT")->SetValeur(e.PlaceDebut);
  champ("SEMAINEFIN")->SetValeur(e.SemaineFin);
  champ("PLACEFIN")->SetValeur(e.PlaceFin);
  champ("IDENTETUDIANT")->SetValeur(e.IdentEleve);
  champ("IDENTMOTIFABS")->SetValeur(e.IdentMotifAbsence);
  champ("REGLEE")->SetValeur(bool(e.Reglee));
  champ("IDENTLETTREETUDIANT")->SetValeur(e.IdentLettreTypeEleve);
  champ("IDENTLETTRERESP")->SetValeur(e.IdentLettreTypeResponsable);
  champ("IDENTLETTREMDS")->SetValeur(e.IdentLettreTypeMaitreDeStage);
  champ("IDENTLETTRETUTEUR")->SetValeur(e.IdentLettreTypeTuteur);
  champ("IDENTLETTRERESPSTAGE")->SetValeur(e.IdentLettreTypeResponsableDeStage);
  champ("IDENTSMSETUDIANT")->SetValeur(e.IdentSMSTypeEleve);
  champ("IDENTSMSRESP")->SetValeur(e.IdentSMSTypeResponsable);
  champ("NBLETTRESENVOYEES")->SetValeur(e.CompteurLettresEnvoyees);
  champ("NBSMSENVOYES")->SetValeur(e.CompteurSMSEnvoyes);
}

// --- roll calls ----------------------------------------------------------------------------

void TNetAppel::ConvertirLecture(const TypeNetAppel& AEnr, TypeAppel& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCours = IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours,
                                      TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  ARecord.Semaine = AEnr.Semaine;
}

void TNetAppel::ConvertirEcriture(const TypeAppel& ARecord, uint32_t, bool, TypeNetAppel& AEnr,
                                  Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCours = NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours,
                                  TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  AEnr.Semaine = ARecord.Semaine;
}

bool TNetAppel::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_APPEL"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* semaine = ColonneSQLStockee<TStructureChampCardinal>(AStructure, "SEMAINE", true);
  TStructureChamp* cours = ColonneReferenceSQL(AStructure, "IDENTCOURS", false);
  ClePrimaireSQL(AStructure, "PK_KAL_APPEL", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_APPEL", {semaine, cours});
  return true;
}

void TNetAppel::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                       const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_APPELCOURS", "IDENTCOURS", "TXiCours");
}

void TNetAppel::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetAppel*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("SEMAINE"))->SetValeur(e.Semaine);
  AChamps.GetItem(QStringLiteral("IDENTCOURS"))->SetValeur(e.IdentCours);
}

// --- orals ---------------------------------------------------------------------------------

void TNetOral::ConvertirLecture(const TypeNetOral& AEnr, TypeOral& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCours =
      IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours, optionnelle, AErreur, TableConvertie());
  ARecord.NumeroLettreType =
      IdentEnNumero(base ? base->XiLettreType() : nullptr, AEnr.IdentLettreType, optionnelle, AErreur, TableConvertie());
  ARecord.DureeOralParEleve = AEnr.DureeOralParEleve;
  ARecord.Repartition = AEnr.Repartition;
  ARecord.EstPublie = AEnr.EstPublie;
}

void TNetOral::ConvertirEcriture(const TypeOral& ARecord, uint32_t, bool, TypeNetOral& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCours =
      NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours, optionnelle, AErreur, TableConvertie());
  AEnr.IdentLettreType = NumeroEnIdent(base ? base->XiLettreType() : nullptr, ARecord.NumeroLettreType, optionnelle,
                                       AErreur, TableConvertie());
  AEnr.DureeOralParEleve = ARecord.DureeOralParEleve;
  AEnr.Repartition = ARecord.Repartition;
  AEnr.EstPublie = ARecord.EstPublie;
}

void TNetRelationOralEleve::ConvertirLecture(const TypeNetRelationOralEleve& AEnr, TypeRelationOralEleve& ARecord,
                                             Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroOral = IdentEnNumero(base ? base->XiOral() : nullptr, AEnr.IdentOral,
                                     TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  ARecord.NumeroEleve = IdentEnNumero(base ? base->XiEleve() : nullptr, AEnr.IdentEleve,
                                      TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  ARecord.NumeroOrdreOral = AEnr.NumeroOrdreOral;
}

void TNetRelationOralEleve::ConvertirEcriture(const TypeRelationOralEleve& ARecord, uint32_t, bool,
                                              TypeNetRelationOralEleve& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentOral = NumeroEnIdent(base ? base->XiOral() : nullptr, ARecord.NumeroOral,
                                 TypeRegleReference::RR_Optionnelle, AErreur, TableConvertie());
  AEnr.IdentEleve = NumeroEnIdent(base ? base->XiEleve() : nullptr, ARecord.NumeroEleve,
                                  TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  AEnr.NumeroOrdreOral = ARecord.NumeroOrdreOral;
}

// --- instanciators -------------------------------------------------------------------------

TNetXi* TInstanciateursAbsenceEleve::AbsenceEleve(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(115),
                           {&FabriqueNetXiKS<TNetAbsenceEleveAvant10_0_0>, &FabriqueNetXiKS<TNetAbsenceEleveAvant12_0_0>,
                            &FabriqueNetXiKS<TNetAbsenceEleveAvant12_0_1>},
                           &FabriqueNetXiKS<TNetAbsenceEleve>, &TXiAbsenceEleve::Class());
}

TNetXi* TInstanciateursAbsenceEleve::Appel(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(127), {}, &FabriqueNetXiKS<TNetAppel>, &TXiAppel::Class());
}

TNetXi* TInstanciateursAbsenceEleve::Oral(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(132), {}, &FabriqueNetXiKS<TNetOral>, &TXiOral::Class());
}

TNetXi* TInstanciateursAbsenceEleve::RelationOralEleve(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(146), {}, &FabriqueNetXiKS<TNetRelationOralEleve>,
                           &TXiRelationOralEleve::Class());
}

}  // namespace ks
