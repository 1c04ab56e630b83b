// Test fakes of the services the corrections run after a base is read call
// (teachers and resources, subjects, default unavailability, establishments
// and their kinds, civilities, students, guardians, families), all writing
// into one journal ("<Service>.<operation> <arguments>"), and a planning base
// for queries with them installed in its proxy list, with the curriculum
// services of StockageEssai.h. A call that begins with one of the journal's
// Refus raises after it is written down; any operation the corrections never
// call raises. Only tests include this folder.
#pragma once

#include <QStringList>
#include <span>

#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Etablissement.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_ParametresIndispoParDefaut.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/stockage/ListePatcheursNetBaseKS.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/testing/StockageEssai.h"

namespace ks::essai {

struct TJournalServicesPatchEssai {
  QStringList Appels;
  QStringList Refus;
  // Not empty: the operations that answer a result answer an error of this text.
  QString ErreurResultat;

  void Noter(const QString& AAppel) {
    Appels << AAppel;
    for (const QString& refus : Refus)
      if (AAppel.startsWith(refus)) throw Exception(QStringLiteral("refusé"));
  }
  Ptr<IResultat> Resultat() const {
    if (ErreurResultat.isEmpty()) return {};
    return Nouveau<TErreur>(ErreurResultat);
  }
};

template <class T>
QString ListeEssai(std::span<const T> AValeurs) {
  QStringList l;
  for (const T& v : AValeurs) l << QString::number(v);
  return l.join(u',');
}

// The resources' service, teachers' form (registered under both interfaces).
class TServiceProfesseurPatchEssai : public TObjetInterfacable, public virtual IServiceProfesseur {
  KS_CLASSE(TServiceProfesseurPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource, IServiceProfesseur)
 public:
  explicit TServiceProfesseurPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  Ptr<IResultat> DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(uint32_t ANumeroRessourceScr, uint32_t ANumeroRessourceDest) override {
    FJournal->Noter(QStringLiteral("Ressource.DupliquerDisponibilites %1>%2").arg(ANumeroRessourceScr).arg(ANumeroRessourceDest));
    return FJournal->Resultat();
  }
  void Supprimer(uint32_t ANumeroRessource) override {
    FJournal->Noter(QStringLiteral("Ressource.Supprimer %1").arg(ANumeroRessource));
  }
  void ModifierCivilite(uint32_t ANumeroRessource, uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Professeur.ModifierCivilite %1 %2").arg(ANumeroRessource).arg(ANumeroCivilite));
  }
  // Not called by the corrections.
  void CreerRessource(TypeGenreRessource, const QString&, const QString&, const QString&, const TColor&, uint32_t, bool, uint32_t, int32_t, bool, uint32_t&) override { NonUtiliseEssai(); }
  void Dupliquer(uint32_t, uint32_t, uint32_t&) override { NonUtiliseEssai(); }
  Ptr<IResultat> CreationAutomatiqueTDOptions(const TColor&, bool, bool, bool, const QString&, const QString&, uint32_t, std::span<const uint32_t>, bool, int32_t, TypeOptionOperationTableau, TCardinalDynArray&) override { NonUtiliseEssai(); }
  void AjouterLien(uint32_t, uint32_t, uint32_t&) override { NonUtiliseEssai(); }
  Ptr<IResultat> AjouterLiensAvecTableau(std::span<const uint32_t>, uint32_t, int32_t&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierLibelleLong(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void AjouterMatiere(uint32_t, uint32_t, TypeGenreRessource, uint32_t&, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> AjouterMatieresAuTableau(std::span<const uint32_t>, std::span<const uint32_t>, TypeGenreRessource, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> AjouterProtectionsAuTableau(std::span<const uint32_t>, std::span<const uint32_t>, std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void Modifier(uint32_t, TypeRessource&) override { NonUtiliseEssai(); }
  void ModifierNom(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierNomTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierCode(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCodeTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t>, TColor, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierMaxHeuresJour(uint32_t, int32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierMaxHeuresHebdo(uint32_t, int32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierEffectifDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierEffectifSaisi(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierPublication(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierAccesLimite(uint32_t, TypeProtectionAcces, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierAccesLimiteTableau(std::span<const uint32_t>, TypeProtectionAcces, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierCalendrier(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCalendrierDuTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierEmail(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierProprio(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierIdentifiant(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void MettreAJourDomaineModifie(uint32_t, bool, const TypeDomaine&) override { NonUtiliseEssai(); }
  void ModifierMatierePerso(uint32_t, uint32_t, uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMatierePersoDuTableau(std::span<const uint32_t>, uint32_t, uint32_t, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> AjouterUneDisponibilite(uint32_t, TypeGenreDisponibilite, const TypeDomaine&, int32_t, int32_t, int32_t, int32_t, TypeResultatModificationDisponibilite&) override { NonUtiliseEssai(); }
  Ptr<IResultat> AjouterUneDisponibiliteAuTableau(std::span<const uint32_t>, TypeGenreDisponibilite, const TypeDomaine&, int32_t, int32_t, int32_t, int32_t, int32_t&, int32_t&, int32_t&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> RecupererDisponibilitesDeClasseMere(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> AjouterPartitionsAuTableau(std::span<const uint32_t>, std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void SupprimerRelationsEntreLesRessources(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void SupprimerLien(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerLiensAvecTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTousLesLiens(uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void EnleverMatiere(uint32_t, TypeGenreRessource, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverToutesLesMatieres(uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverMatieresAuTableau(std::span<const uint32_t>, std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverProtections(uint32_t, std::span<const uint32_t>, std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverProtectionsAuTableau(std::span<const uint32_t>, std::span<const uint32_t>, std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverUneDisponibilite(uint32_t, TypeGenreDisponibilite, const TypeDomaine&, int32_t, int32_t, int32_t, int32_t, TypeResultatModificationDisponibilite&) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverUneDisponibiliteDuTableau(std::span<const uint32_t>, TypeGenreDisponibilite, const TypeDomaine&, int32_t, int32_t, int32_t, int32_t, int32_t&, int32_t&, int32_t&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverToutesLesProtections(uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void SupprimerProtection(uint32_t) override { NonUtiliseEssai(); }
  void ModifierIdentifiantConnexion(uint32_t, const TypeLoginChiffre&) override { NonUtiliseEssai(); }
  void ModifierMotDePasse(uint32_t, const TypeMotDePasseChiffre&, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t>, const TypeMotDePasseChiffre&, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierPeriodeZOLDeporte(uint32_t, const TypePeriodeZOLDeporte&) override { NonUtiliseEssai(); }
  void ModifierECTSAttributionParModule(uint32_t, bool) override { NonUtiliseEssai(); }
  void ModifierECTSAvecRattrapage(uint32_t, bool) override { NonUtiliseEssai(); }
  void ModifierECTSNoteSeuilRattrapage(uint32_t, uint16_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMemoTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierTelephoneTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void RepartirTDDePartitionDansRegroupement(std::span<const uint32_t>, TColor, TCardinalDynArray&) override { NonUtiliseEssai(); }
  void Creer(const QString&, const QString&, const QString&, int32_t, uint32_t&) override { NonUtiliseEssai(); }
  void AjouterQuotites(uint32_t, uint32_t&) override { NonUtiliseEssai(); }
  Ptr<IResultat> AffecterMatieresEnseigneesPourTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierAutorisation(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierAutorisationTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCiviliteDuTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> AffecterPromotionsEnseigneesPourTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierPrenom(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierNomJF(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierCodeFiscal(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierDate(uint32_t, TDateTime) override { NonUtiliseEssai(); }
  void ModifierVilleNaissance(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierAdresse1(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAdresse2(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAdresse3(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAdresse4(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierCodePostal(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierVille(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierPays(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierProvince(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierTelephonePortable(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierTelephonePortableIndicatif(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierTelephoneFixe(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierTelephoneBureau(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void AffecterPhoto(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierApportAnnuelDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierQuotiteService(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierNombreMoisDeTravail(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierModeCalculHS(uint32_t, TypeModeCalculHS) override { NonUtiliseEssai(); }
  void ModifierQuotiteMensuelle(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierQuotiteT1(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierStatut(uint32_t, uint32_t, bool) override { NonUtiliseEssai(); }
  void ModifierQuotiteT3(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierQuotiteT1MaxHebdo(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierQuotiteT1MaxCycle(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierQuotiteHebdomadaire(uint32_t, uint32_t, const TypeDomaine&) override { NonUtiliseEssai(); }
  void AffecterQuotites(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void EnleverQuotites(uint32_t) override { NonUtiliseEssai(); }
  void ModifierJoursParAnMaximum(uint32_t, int32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierJoursParAnMaximumTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierJoursParSemaineMaximum(uint32_t, int32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierJoursParSemaineMaximumTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierDemiJoursParSemaineMaximum(uint32_t, int32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierDemiJoursParSemaineMaximumTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> AjouterDiplomePreferentielTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionSMS(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionSMSTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionEMAIL(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionEMAILTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerDiplomePreferentielTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCoutParDefaut(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCoutParDefautTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierIdentifiantCAS(uint32_t, const TypeLoginChiffre&) override { NonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> AffecterCoutPromo(uint32_t, std::span<const uint32_t>, std::span<const uint32_t>) override { NonUtiliseEssai(); }
  Ptr<IResultat> AffecterCoutPromoTableau(std::span<const uint32_t>, std::span<const uint32_t>, std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerAffectationsCoutPromo(uint32_t) override { NonUtiliseEssai(); }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The subjects' service.
class TServiceMatierePatchEssai : public TObjetInterfacable, public virtual IServiceMatiere {
  KS_CLASSE(TServiceMatierePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMatiere)
 public:
  explicit TServiceMatierePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  Ptr<IResultat> Supprimer(uint32_t ANumeroMatiere) override {
    FJournal->Noter(QStringLiteral("Matiere.Supprimer %1").arg(ANumeroMatiere));
    return FJournal->Resultat();
  }
  // Not called by the corrections.
  void Creer(const QString&, const QString&, const TColor&, uint32_t&) override { NonUtiliseEssai(); }
  void ModifierChampsImportation(uint32_t, const QString&, const QString&, const QString&, int32_t, int32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierCode(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierLibelle(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierNomComplet(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierIdentifiant(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierCoeff(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMHJDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMHHDuTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierMaxHeuresJour(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierMaxHeuresHebdo(uint32_t, int32_t) override { NonUtiliseEssai(); }
  void ModifierCouleur(uint32_t, TColor) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t>, TColor, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierPublication(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierNonImprimable(uint32_t, bool) override { NonUtiliseEssai(); }
  void ModifierProprio(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The default unavailability's service.
class TServiceIndispoParDefautPatchEssai : public TObjetInterfacable, public virtual IServiceParametresIndispoParDefaut {
  KS_CLASSE(TServiceIndispoParDefautPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceParametresIndispoParDefaut)
 public:
  explicit TServiceIndispoParDefautPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierIndispoParDefaut(const TypeGenreRessourceEx& AGenreRessourceEx, std::span<const int32_t> ATableauPlacesIndispo, std::span<const int32_t> ATableauPlacesVoeu) override {
    FJournal->Noter(QStringLiteral("IndispoParDefaut.Modifier %1 [%2] [%3]").arg(int(AGenreRessourceEx)).arg(ListeEssai(ATableauPlacesIndispo)).arg(ListeEssai(ATableauPlacesVoeu)));
  }
  // Not called by the corrections.

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The establishments' service.
class TServiceEtablissementPatchEssai : public TObjetInterfacable, public virtual IServiceEtablissement {
  KS_CLASSE(TServiceEtablissementPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEtablissement)
 public:
  explicit TServiceEtablissementPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierGenreEtablissement(uint32_t ANumeroEtablissement, uint32_t ANumeroGenreEtablissement) override {
    FJournal->Noter(QStringLiteral("Etablissement.ModifierGenre %1 %2").arg(ANumeroEtablissement).arg(ANumeroGenreEtablissement));
  }
  // Not called by the corrections.

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The kinds of establishment's service.
class TServiceGenreEtablissementPatchEssai : public TObjetInterfacable, public virtual IServiceGenreEtablissement {
  KS_CLASSE(TServiceGenreEtablissementPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceGenreEtablissement)
 public:
  explicit TServiceGenreEtablissementPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void Supprimer(uint32_t ANumeroGenreEtablissement) override {
    FJournal->Noter(QStringLiteral("GenreEtablissement.Supprimer %1").arg(ANumeroGenreEtablissement));
  }
  // Not called by the corrections.
  void Creer(const QString&, uint32_t&) override { NonUtiliseEssai(); }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The civilities' service.
class TServiceCivilitePatchEssai : public TObjetInterfacable, public virtual IServiceCivilite {
  KS_CLASSE(TServiceCivilitePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCivilite)
 public:
  explicit TServiceCivilitePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void Supprimer(uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Civilite.Supprimer %1").arg(ANumeroCivilite));
  }
  // Not called by the corrections.
  void Creer(const QString&, uint32_t&) override { NonUtiliseEssai(); }
  void ModifierNom(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The students' service; the passwords set, in clear, in MotsDePasse.
class TServiceElevePatchEssai : public TObjetInterfacable, public virtual IServiceEleve {
  KS_CLASSE(TServiceElevePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  QStringList MotsDePasse;
  explicit TServiceElevePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroEleve, uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Eleve.ModifierCivilite %1 %2").arg(ANumeroEleve).arg(ANumeroCivilite));
  }
  void ModifierMotDePasse(uint32_t ANumeroEleve, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override {
    MotsDePasse.push_back(AMotDePasse.GetValeurEnClair());
    FJournal->Noter(QStringLiteral("Eleve.ModifierMotDePasse %1 %2").arg(ANumeroEleve).arg(AMasquerMDP));
  }
  // Not called by the corrections.
  void Creer(const QString&, const QString&, TDateTime, bool, uint32_t&) override { NonUtiliseEssai(); }
  void InsererDansLaRessource(uint32_t, uint32_t, TDateTime, uint32_t&) override { NonUtiliseEssai(); }
  Ptr<IResultat> InsererTableauDansLaRessource(std::span<const uint32_t>, uint32_t, TDateTime, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> InsererTableauDansTableauRessource(std::span<const uint32_t>, std::span<const uint32_t>, TDateTime, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCiviliteTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierNom(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierNomJF(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierPrenom(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierNumeroNational(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierNumeroSecuriteS(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCleSecuriteS(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCommentaire(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCotisation(uint32_t, const TypeCotisation&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierNumeroContrat(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAssurance(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierMutuelle(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierMotifCotisation(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierDate(uint32_t, TDateTime) override { NonUtiliseEssai(); }
  void ModifierLieu(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierLieuTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierPays(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierSexe(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierSexeTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierCursus(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierRedoublant(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierRedoublantTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierModaliteAdmission(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierModaliteAdmissionTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierEmail(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAdresse1(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAdresse2(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAdresse3(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierAdresse4(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierCodePostal(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierVille(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierVilleTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierPaysAdresse(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierProvinceAdresse(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  void ModifierTelephoneFixe(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierTelephonePortable(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierTelephonePortableIndicatif(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierProprio(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionSMS(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierReceptionSMSTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierDestinataireEnvoiInfo(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierDestinataireEnvoiInfoEleveTabeauPourTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierIdentifiant(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierIdentifiantConnexion(uint32_t, const TypeLoginChiffre&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t>, const TypeMotDePasseChiffre&, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void AffecterPhoto(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierDateEntreeDansLaPromoEleve(uint32_t, TDateTime, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierDateEntreeDansTableauPromoEleve(std::span<const uint32_t>, TDateTime, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierDateSortieDansLaPromoEleve(uint32_t, TDateTime, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierDateSortieDansTableauPromoEleve(std::span<const uint32_t>, TDateTime, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void SupprimerPromotionsAffecteesHorsDate(const TDateTime&, const TDateTime&) override { NonUtiliseEssai(); }
  void ModifierIdentifiantCAS(uint32_t, const TypeLoginChiffre&) override { NonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierPublication(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierPublicationTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierPromotionsTableau(std::span<const uint32_t>, TDateTime, std::span<const uint32_t>, std::span<const uint32_t>, std::span<const uint32_t>, std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> TransfererTableauVersLaRessource(std::span<const uint32_t>, uint32_t, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void Supprimer(uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTous(TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> RetirerDeLaRessource(uint32_t, uint32_t, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> RetirerTableauDeLaRessource(std::span<const uint32_t>, uint32_t, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> RetirerTableauDuTableauRessources(std::span<const uint32_t>, std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTousDesRessourcesTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerToutesLesPromosDesEtudiantsTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerToutesLesNotesInutilesDesEtudiantsTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableauRelationsRessourceEleve(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The guardians' service.
class TServiceResponsablePatchEssai : public TObjetInterfacable, public virtual IServiceResponsable {
  KS_CLASSE(TServiceResponsablePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceResponsable)
 public:
  explicit TServiceResponsablePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroResponsable, uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Responsable.ModifierCivilite %1 %2").arg(ANumeroResponsable).arg(ANumeroCivilite));
  }
  // Not called by the corrections.
  void CreerSurModele(TypeResponsable&, uint32_t&) override { NonUtiliseEssai(); }
  void Modifier(uint32_t, TypeResponsable&) override { NonUtiliseEssai(); }
  void ModifierVille(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierVilleTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierPays(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierDestinataireEnvoiInfo(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierDestinataireEnvoiInfoTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierSituation(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierSituationTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierProfession(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierProfessionTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierAutorisationSMS(uint32_t, bool) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierAutorisationSMSTableau(std::span<const uint32_t>, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierCiviliteTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierProvince(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierProvinceTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void Supprimer(uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierTelephonePortableIndicatif(uint32_t, const QString&) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t>, const QString&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void ModifierMotDePasse(uint32_t, const TypeMotDePasseChiffre&, bool) override { NonUtiliseEssai(); }
  void ModifierIdentifiantConnexion(uint32_t, const TypeLoginChiffre&) override { NonUtiliseEssai(); }
  void ModifierIdentifiantCAS(uint32_t, const TypeLoginChiffre&) override { NonUtiliseEssai(); }
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t>, int32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t>, const TypeMotDePasseChiffre&, bool, TypeOptionOperationTableau) override { NonUtiliseEssai(); }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The families' service.
class TServiceFamillePatchEssai : public TObjetInterfacable, public virtual IServiceFamille {
  KS_CLASSE(TServiceFamillePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceFamille)
 public:
  explicit TServiceFamillePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  Ptr<IResultat> SupprimerTableauRelationsFamille(std::span<const uint32_t> ATableauRelationsFamilles, TypeOptionOperationTableau AOption) override {
    FJournal->Noter(QStringLiteral("Famille.SupprimerTableauRelationsFamille [%1] %2").arg(ListeEssai(ATableauRelationsFamilles)).arg(int(AOption)));
    return FJournal->Resultat();
  }
  // Not called by the corrections.
  void Creer(const TypeGenresFamilles&, const QString&, uint32_t&) override { NonUtiliseEssai(); }
  void AjouterSousFamilleAElement(uint32_t, TypeGenreFamilles, uint32_t, uint32_t&) override { NonUtiliseEssai(); }
  Ptr<IResultat> AffecterSousFamillesElements(TypeGenreFamilles, uint32_t, std::span<const uint32_t>, std::span<const uint32_t>, std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void DupliquerPourLElementDuGenre(uint32_t, TypeGenreFamilles, uint32_t) override { NonUtiliseEssai(); }
  void ModifierNom(uint32_t, const QString&) override { NonUtiliseEssai(); }
  void ModifierPublication(uint32_t, bool) override { NonUtiliseEssai(); }
  void ModifierProprietaire(uint32_t, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierProprietaireTableau(std::span<const uint32_t>, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void AjouterGenre(uint32_t, TypeGenreFamilles) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierGenres(uint32_t, const TypeGenresFamilles&, const TypeGenresFamilles&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  Ptr<IResultat> ModifierGenresTableau(std::span<const uint32_t>, const TypeGenresFamilles&, const TypeGenresFamilles&, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void Supprimer(uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void EnleverSousFamilleAElement(uint32_t, TypeGenreFamilles, uint32_t) override { NonUtiliseEssai(); }
  Ptr<IResultat> EnleverSousFamillesAElementDuGenre(TypeGenreFamilles, uint32_t, TypeOptionOperationTableau) override { NonUtiliseEssai(); }
  void EnleverGenre(uint32_t, TypeGenreFamilles) override { NonUtiliseEssai(); }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// A planning base for queries whose proxy list holds every fake above.
struct TBasePatcheursEssai : test::TBaseRequetesTest {
  TListeProxiesServicesInvocables Proxies;
  TJournalServicesPatchEssai Journal;
  Ptr<TServiceProfesseurPatchEssai> Professeurs = Nouveau<TServiceProfesseurPatchEssai>(&Journal);
  Ptr<TServiceMatierePatchEssai> Matieres = Nouveau<TServiceMatierePatchEssai>(&Journal);
  Ptr<TServiceIndispoParDefautPatchEssai> Indispo = Nouveau<TServiceIndispoParDefautPatchEssai>(&Journal);
  Ptr<TServiceEtablissementPatchEssai> Etablissements = Nouveau<TServiceEtablissementPatchEssai>(&Journal);
  Ptr<TServiceGenreEtablissementPatchEssai> Genres = Nouveau<TServiceGenreEtablissementPatchEssai>(&Journal);
  Ptr<TServiceCivilitePatchEssai> Civilites = Nouveau<TServiceCivilitePatchEssai>(&Journal);
  Ptr<TServiceElevePatchEssai> Eleves = Nouveau<TServiceElevePatchEssai>(&Journal);
  Ptr<TServiceResponsablePatchEssai> Responsables = Nouveau<TServiceResponsablePatchEssai>(&Journal);
  Ptr<TServiceFamillePatchEssai> Familles = Nouveau<TServiceFamillePatchEssai>(&Journal);
  Ptr<TServiceRessourceCursusEssai> RessourcesCursus = Nouveau<TServiceRessourceCursusEssai>();
  Ptr<TServiceMatiereCursusEssai> MatieresCursus = Nouveau<TServiceMatiereCursusEssai>();

  TBasePatcheursEssai() {
    Base->SetListeProxies(&Proxies);
    InstallerServiceEssai<IServiceRessource>(Proxies, Professeurs.get());
    InstallerServiceEssai<IServiceProfesseur>(Proxies, Professeurs.get());
    InstallerServiceEssai<IServiceMatiere>(Proxies, Matieres.get());
    InstallerServiceEssai<IServiceParametresIndispoParDefaut>(Proxies, Indispo.get());
    InstallerServiceEssai<IServiceEtablissement>(Proxies, Etablissements.get());
    InstallerServiceEssai<IServiceGenreEtablissement>(Proxies, Genres.get());
    InstallerServiceEssai<IServiceCivilite>(Proxies, Civilites.get());
    InstallerServiceEssai<IServiceEleve>(Proxies, Eleves.get());
    InstallerServiceEssai<IServiceResponsable>(Proxies, Responsables.get());
    InstallerServiceEssai<IServiceFamille>(Proxies, Familles.get());
    InstallerServiceEssai<IServiceRessourceCursus>(Proxies, RessourcesCursus.get());
    InstallerServiceEssai<IServiceMatiereCursus>(Proxies, MatieresCursus.get());
  }
  ~TBasePatcheursEssai() { Base->SetListeProxies(nullptr); }
  TBasePatcheursEssai(const TBasePatcheursEssai&) = delete;
  TBasePatcheursEssai& operator=(const TBasePatcheursEssai&) = delete;

  // The planning's list for a file of that version and product (not a debugging build).
  Ptr<TListePatcheursNetBaseKS> Liste(const TypeVersion& AVersion,
                                      TypeProduitQuarnSolvane AProduit = TypeProduitQuarnSolvane::PQS_KS) {
    Ptr<TListePatcheursNetBaseKS> liste =
        TListePatcheursNetBase::Creer<TListePatcheursNetBaseKS>(Base.get(), uint8_t(AProduit), AVersion);
    liste->SetDebogage(false);
    return liste;
  }
};

}  // namespace ks::essai
