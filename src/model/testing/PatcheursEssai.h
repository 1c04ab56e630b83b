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
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_ParametresIndispoParDefaut.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/stockage/ListePatcheursNetBaseKS.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/testing/ServiceKS_Civilite_Refus.h"
#include "model/testing/ServiceKS_Eleve_Refus.h"
#include "model/testing/ServiceKS_Etablissement_Refus.h"
#include "model/testing/ServiceKS_Famille_Refus.h"
#include "model/testing/ServiceKS_GenreEtablissement_Refus.h"
#include "model/testing/ServiceKS_Matiere_Refus.h"
#include "model/testing/ServiceKS_ParametresIndispoParDefaut_Refus.h"
#include "model/testing/ServiceKS_Professeur_Refus.h"
#include "model/testing/ServiceKS_Responsable_Refus.h"
#include "model/testing/StockageEssai.h"

namespace ks::essai {

// One instance is shared by the nine fakes that take it, so Appels keeps the calls of different
// services in the order they were made, and a test can check that order across services. Appels
// only grows: nothing here empties it, so a test that runs two steps on the same object finds the
// entries of both.
struct TJournalServicesPatchEssai {
  QStringList Appels;
  // Each entry is compared with the start of the journal's text, not with the C++ method's name.
  // "Civilite." refuses every call written under that prefix, and "Matiere.Supprimer 1" refuses
  // subject 1 but also 12 and 105, since their entries begin the same way.
  QStringList Refus;
  // Not empty: the operations that answer a result answer an error of this text.
  QString ErreurResultat;

  void Noter(const QString& AAppel) {
    // Written before the refusals are looked at, so that a refused call still shows in Appels as
    // the attempt it was. The exception then leaves through the fake's method, whose following
    // lines don't run.
    Appels << AAppel;
    for (const QString& refus : Refus)
      if (AAppel.startsWith(refus)) throw Exception(QStringLiteral("refusé"));
  }
  // A null pointer is the answer when there is no error to report. Otherwise each call builds its
  // own TErreur. Only the operations that return an IResultat come here; the void ones can fail
  // through Refus alone. A call matched by Refus raises first and never reaches this point.
  Ptr<IResultat> Resultat() const {
    if (ErreurResultat.isEmpty()) return {};
    return Nouveau<TErreur>(ErreurResultat);
  }
};

// Decimal numbers joined by commas without spaces: 3, 7 and 12 give "3,7,12", and an empty span
// gives an empty text, which the callers' brackets show as "[]". T is deduced from the span, so
// the argument must already be a std::span<const T>; a vector would need T spelled out.
template <class T>
QString ListeEssai(std::span<const T> AValeurs) {
  QStringList l;
  for (const T& v : AValeurs) l << QString::number(v);
  return l.join(u',');
}

// The resources' service, teachers' form (registered under both interfaces).
class TServiceProfesseurPatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceProfesseur> {
  // Both interfaces lead to this one object, so a call lands in the same journal whichever of them
  // the caller asked for. The prefix of the entry ("Ressource." or "Professeur.") tells the
  // operation, not the interface it was reached through.
  KS_CLASSE(TServiceProfesseurPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource, IServiceProfesseur)
 public:
  explicit TServiceProfesseurPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  Ptr<IResultat> DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(uint32_t ANumeroRessourceScr, uint32_t ANumeroRessourceDest) override {
    // Source first, then destination: copying from resource 4 to resource 9 gives
    // "Ressource.DupliquerDisponibilites 4>9". The name is shorter than the method's, and Refus
    // must use this shorter spelling to match.
    FJournal->Noter(QStringLiteral("Ressource.DupliquerDisponibilites %1>%2").arg(ANumeroRessourceScr).arg(ANumeroRessourceDest));
    return FJournal->Resultat();
  }
  void Supprimer(uint32_t ANumeroRessource) override {
    FJournal->Noter(QStringLiteral("Ressource.Supprimer %1").arg(ANumeroRessource));
  }
  void ModifierCivilite(uint32_t ANumeroRessource, uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Professeur.ModifierCivilite %1 %2").arg(ANumeroRessource).arg(ANumeroCivilite));
  }

 private:
  // Borrowed, not owned: the journal must outlive the fake. The other fakes hold theirs on the
  // same terms.
  TJournalServicesPatchEssai* FJournal;
};

// The subjects' service.
class TServiceMatierePatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceMatiere> {
  KS_CLASSE(TServiceMatierePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceMatiere)
 public:
  explicit TServiceMatierePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  // Can fail in two ways a test may need to tell apart: by an exception, through Refus, or by a
  // returned error, through ErreurResultat. The call is in the journal in both cases.
  Ptr<IResultat> Supprimer(uint32_t ANumeroMatiere) override {
    FJournal->Noter(QStringLiteral("Matiere.Supprimer %1").arg(ANumeroMatiere));
    return FJournal->Resultat();
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The default unavailability's service.
class TServiceIndispoParDefautPatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceParametresIndispoParDefaut> {
  KS_CLASSE(TServiceIndispoParDefautPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceParametresIndispoParDefaut)
 public:
  explicit TServiceIndispoParDefautPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierIndispoParDefaut(const TypeGenreRessourceEx& AGenreRessourceEx, std::span<const int32_t> ATableauPlacesIndispo, std::span<const int32_t> ATableauPlacesVoeu) override {
    // The kind is written as its integer value, then the unavailable places, then the wished ones;
    // kind 2 with places 0 and 1 and no wish gives "IndispoParDefaut.Modifier 2 [0,1] []". Chained
    // arg calls fill the lowest marker left in the text, which works here because the inserted
    // lists hold only digits, signs and commas, never a marker.
    FJournal->Noter(QStringLiteral("IndispoParDefaut.Modifier %1 [%2] [%3]").arg(int(AGenreRessourceEx)).arg(ListeEssai(ATableauPlacesIndispo)).arg(ListeEssai(ATableauPlacesVoeu)));
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The establishments' service.
class TServiceEtablissementPatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceEtablissement> {
  KS_CLASSE(TServiceEtablissementPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEtablissement)
 public:
  explicit TServiceEtablissementPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierGenreEtablissement(uint32_t ANumeroEtablissement, uint32_t ANumeroGenreEtablissement) override {
    // Establishment first, then its new kind, under a name shorter than the method's:
    // "Etablissement.ModifierGenre 5 2".
    FJournal->Noter(QStringLiteral("Etablissement.ModifierGenre %1 %2").arg(ANumeroEtablissement).arg(ANumeroGenreEtablissement));
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The kinds of establishment's service.
class TServiceGenreEtablissementPatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceGenreEtablissement> {
  KS_CLASSE(TServiceGenreEtablissementPatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceGenreEtablissement)
 public:
  explicit TServiceGenreEtablissementPatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void Supprimer(uint32_t ANumeroGenreEtablissement) override {
    // A refusal of "Etablissement." does not touch this entry, because only the beginning of the
    // text is compared.
    FJournal->Noter(QStringLiteral("GenreEtablissement.Supprimer %1").arg(ANumeroGenreEtablissement));
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The civilities' service.
class TServiceCivilitePatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceCivilite> {
  KS_CLASSE(TServiceCivilitePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCivilite)
 public:
  explicit TServiceCivilitePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void Supprimer(uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Civilite.Supprimer %1").arg(ANumeroCivilite));
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The students' service; the passwords set, in clear, in MotsDePasse.
class TServiceElevePatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceEleve> {
  KS_CLASSE(TServiceElevePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEleve)
 public:
  // One value per call of ModifierMotDePasse, in the same order as its journal entries, so the nth
  // value belongs to the nth such entry.
  QStringList MotsDePasse;
  explicit TServiceElevePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroEleve, uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Eleve.ModifierCivilite %1 %2").arg(ANumeroEleve).arg(ANumeroCivilite));
  }
  void ModifierMotDePasse(uint32_t ANumeroEleve, const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP) override {
    // Kept before Noter, which may raise: a refused call thus leaves its password here as well as
    // its entry in the journal, and the two stay in step.
    MotsDePasse.push_back(AMotDePasse.GetValeurEnClair());
    // The password itself stays out of the entry; the flag is written as 1 or 0, as in
    // "Eleve.ModifierMotDePasse 7 1".
    FJournal->Noter(QStringLiteral("Eleve.ModifierMotDePasse %1 %2").arg(ANumeroEleve).arg(AMasquerMDP));
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The guardians' service.
class TServiceResponsablePatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceResponsable> {
  KS_CLASSE(TServiceResponsablePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceResponsable)
 public:
  explicit TServiceResponsablePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  void ModifierCivilite(uint32_t ANumeroResponsable, uint32_t ANumeroCivilite) override {
    FJournal->Noter(QStringLiteral("Responsable.ModifierCivilite %1 %2").arg(ANumeroResponsable).arg(ANumeroCivilite));
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// The families' service.
class TServiceFamillePatchEssai : public TObjetInterfacable, public TRefusEssai<IServiceFamille> {
  KS_CLASSE(TServiceFamillePatchEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceFamille)
 public:
  explicit TServiceFamillePatchEssai(TJournalServicesPatchEssai* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  Ptr<IResultat> SupprimerTableauRelationsFamille(std::span<const uint32_t> ATableauRelationsFamilles, TypeOptionOperationTableau AOption) override {
    // The whole table makes a single entry, with the option as its integer value: relations 12 and
    // 15 with option 1 give "[12,15] 1" after the name. A refusal therefore stops the whole call,
    // not one relation of it.
    FJournal->Noter(QStringLiteral("Famille.SupprimerTableauRelationsFamille [%1] %2").arg(ListeEssai(ATableauRelationsFamilles)).arg(int(AOption)));
    return FJournal->Resultat();
  }

 private:
  TJournalServicesPatchEssai* FJournal;
};

// A planning base for queries whose proxy list holds every fake above.
struct TBasePatcheursEssai : test::TBaseRequetesTest {
  TListeProxiesServicesInvocables Proxies;
  // Declared before the fakes that receive its address: members are destroyed in reverse order, so
  // it is still there when they go.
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
  // The two curriculum fakes are not given the journal, so Refus and ErreurResultat have no hold
  // on them.
  Ptr<TServiceRessourceCursusEssai> RessourcesCursus = Nouveau<TServiceRessourceCursusEssai>();
  Ptr<TServiceMatiereCursusEssai> MatieresCursus = Nouveau<TServiceMatiereCursusEssai>();

  TBasePatcheursEssai() {
    Base->SetListeProxies(&Proxies);
    // The same fake is installed under each of its two interfaces, so that a request for either
    // one finds it.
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
  // Base belongs to the parent part and outlives Proxies, a member of this struct; without this
  // line it would keep the address of a destroyed list during its own destruction.
  ~TBasePatcheursEssai() { Base->SetListeProxies(nullptr); }
  // A copy would share fakes that write into the first object's Journal, and a Base that points to
  // the first object's Proxies.
  TBasePatcheursEssai(const TBasePatcheursEssai&) = delete;
  TBasePatcheursEssai& operator=(const TBasePatcheursEssai&) = delete;

  // The planning's list for a file of that version and product (not a debugging build).
  Ptr<TListePatcheursNetBaseKS> Liste(const TypeVersion& AVersion,
                                      TypeProduitQuarnSolvane AProduit = TypeProduitQuarnSolvane::PQS_KS) {
    // Built on this object's Base, and so on its fakes: the list should not be run once this
    // object is gone.
    Ptr<TListePatcheursNetBaseKS> liste =
        TListePatcheursNetBase::Creer<TListePatcheursNetBaseKS>(Base.get(), uint8_t(AProduit), AVersion);
    liste->SetDebogage(false);
    return liste;
  }
};

}  // namespace ks::essai
