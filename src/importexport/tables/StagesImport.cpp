// The three internship imports: companies, internship masters, internships.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ChampsImportMatieres.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/tables/Stages.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_ActiviteEntreprise.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/interfaces/ServiceKS_Entreprise.h"
#include "model/interfaces/ServiceKS_FonctionDansEntreprise.h"
#include "model/interfaces/ServiceKS_MaitreDeStage.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/parametres/TypesParametres.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Stage.h"

namespace ks {

// Turns import lines into companies, internship masters and internships, by way of the model's
// services. A shared base finds a record by its key or creates it, then writes the line's other
// values on it. The internship import chains the whole path: student, company, master of that
// company, internship of those three, then the internship's own columns. DeclarerChamps must have
// run first, because it fills the field pointers that the other methods read; InitialiserImport
// then resets the per-run state, and ValiderTuple handles one line at a time. In simulation
// ValiderTuple leaves before any write.
KS_CHAINE_RESSOURCE(Stages, SujetParDefaut, "stage importée sans sujet")
KS_CHAINE_RESSOURCE(Stages, StagiaireNonTrouve, "Le stagiaire n'a pas été trouvé à partir des informations importées")
KS_CHAINE_RESSOURCE(Stages, PeriodeIllisible, "Période ignorée, elle ne se lit pas « du <date> au <date> » : %s")

namespace {

// The codes a simulation gives a line: a period that does not read, a
// student not found.
constexpr TypeCodeValidationImportExport cCodePeriodeStageIllisible = 33;
constexpr TypeCodeValidationImportExport cCodeStagiaireNonTrouve = 35;

// The name is read as Latin-1, which holds for the plain ASCII column names passed here; a name
// typed with accents in a UTF-8 source would come out garbled.
std::unique_ptr<TChampImportString> TexteStage(const char* ANom, int32_t ALongueur, bool AObligatoire = false) {
  return std::make_unique<TChampImportString>(QString::fromLatin1(ANom), AObligatoire, ALongueur);
}
std::unique_ptr<TChampImportTelephone> TelephoneStage(const char* ANom) {
  return std::make_unique<TChampImportTelephone>(QString::fromLatin1(ANom), false, 20);
}
std::unique_ptr<TChampImportExport> CompositeImportStage(const char* ANom, bool AObligatoire) {
  return std::make_unique<TChampImportExport>(QString::fromLatin1(ANom), AObligatoire, TSousChampsImportExport{});
}

// Trimmed texts equal ignoring case and accents.
bool MemeTexteStage(const QString& A, const QString& B) { return TextesEgauxSansAccents(A, B); }

// Returns the activity's number, or 0 when it is neither found nor created. AEstCree becomes true
// only for a creation that gave a number, so the caller can count it. The signature is shared with
// the other ChercherOuCreer functions, because ImporterEntreprise passes them as a parameter to
// one lambda.
uint32_t ChercherOuCreerActiviteStage(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  AEstCree = false;
  TypeActiviteEntreprise cle;
  cle.Nom = ANom;
  const TCardinalDynArray trouves = ABase.XiActiviteEntreprise()->IndexNom()->Numeros(cle, 1);
  if (!trouves.empty()) return trouves.front();
  uint32_t cree = 0;
  if (!AppelProtege([&] { ServiceDeBase<IServiceActiviteEntreprise>(ABase)->Ajouter(ANom, cree); })) return 0;
  AEstCree = cree != 0;
  return cree;
}

// Same contract as ChercherOuCreerActiviteStage: 0 on failure, AEstCree true only after a real
// creation. It serves both the company's responsible person and the internship master, so both
// draw on the same list of functions.
uint32_t ChercherOuCreerFonctionStage(TBaseXiKS& ABase, const QString& ANom, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouve = ABase.XiFonctionDansEntreprise()->NumeroParNom(ANom)) return trouve;
  uint32_t cree = 0;
  if (!AppelProtege([&] { ServiceDeBase<IServiceFonctionDansEntreprise>(ABase)->Ajouter(ANom, cree); })) return 0;
  AEstCree = cree != 0;
  return cree;
}

// A null result counts as success; only a result that is present and says error is a failure.
bool SansErreurStage(const Ptr<IResultat>& AResultat) { return !AResultat || !AResultat->EstErreur(); }

}  // namespace

// ---------------------------------------------------------------------------
// The base of the imports

KS_CLASSE_DEFINIE(TImportStage)

std::vector<TypeViewImportExportChamp> TImportStage::ConstruireListeViewChamps(bool) { return VueChampsStages(); }

// Declares the company columns either at the root of the import (APere null) or as sub-fields of
// APere. The members receive plain pointers while the unique_ptr moves into the field tree, so
// they must not be deleted here and are usable only as long as that tree lives.
void TImportStage::DeclarerGroupeEntreprise(TChampImportExport* APere) {
  // Generic so that a text field and a telephone field each come back with their own type: C is
  // the type held by the unique_ptr, and the cast restores it after AddSousChamp. Both branches
  // must yield the same C* or the lambda's return type cannot be deduced.
  const auto ajouter = [&](auto AChamp) {
    using C = typename decltype(AChamp)::element_type;
    if (APere) return static_cast<C*>(APere->AddSousChamp(std::move(AChamp)));
    return Declarer(std::move(AChamp));
  };
  FRaisonSoc = ajouter(TexteStage("RaisonSoc", 30, true));
  FActivite = ajouter(TexteStage("E_ACTIVITE", 30));
  FApe = ajouter(TexteStage("E_APE", 5));
  FEntAdr[0] = ajouter(TexteStage("E_Adr1", 32));
  FEntAdr[1] = ajouter(TexteStage("E_Adr2", 32));
  FEntAdr[2] = ajouter(TexteStage("E_Adr3", 32));
  FEntAdr[3] = ajouter(TexteStage("E_Adr4", 32));
  FEntCP = ajouter(TexteStage("E_CP", 8));
  FEntVille = ajouter(TexteStage("E_Ville", 30));
  FEntPays = ajouter(TexteStage("E_Pays", 30));
  FEntProvince = ajouter(TexteStage("E_Proc", 30));
  FEntFixe = ajouter(TelephoneStage("E_Tel"));
  FEntFax = ajouter(TelephoneStage("E_Fax"));
  FEntIndic = ajouter(TelephoneStage("E_Indic"));
  FEntMobile = ajouter(TelephoneStage("E_Mobile"));
  // The responsible person's columns always hang under this optional composite, even when the
  // company columns themselves sit at the root. Inside an internship import they are therefore two
  // levels down: ENTREPRISE, then RESPONSABLE.
  TChampImportExport* resp = ajouter(CompositeImportStage("RESPONSABLE", false));
  const auto sous = [&](auto AChamp) {
    using C = typename decltype(AChamp)::element_type;
    return static_cast<C*>(resp->AddSousChamp(std::move(AChamp)));
  };
  FRespNom = sous(TexteStage("R_Nom", 30));
  FRespPrenom = sous(TexteStage("R_PreNom", 30));
  FRespCiv = sous(TexteStage("R_Civ", 25));
  FRespFonction = sous(TexteStage("R_Fonction", 30));
  FRespTel = sous(TelephoneStage("R_Fixe"));
  FRespFax = sous(TelephoneStage("R_Fax"));
  FRespIndic = sous(TelephoneStage("R_Indic"));
  FRespMobile = sous(TelephoneStage("R_Mobile"));
  FRespEmail = sous(TexteStage("R_Email", 50));
}

// Same placement rule as DeclarerGroupeEntreprise: root when APere is null, sub-fields otherwise.
// Last name and first name are both declared mandatory, as they form the master's key together
// with the company.
void TImportStage::DeclarerGroupeMaitre(TChampImportExport* APere) {
  const auto ajouter = [&](auto AChamp) {
    using C = typename decltype(AChamp)::element_type;
    if (APere) return static_cast<C*>(APere->AddSousChamp(std::move(AChamp)));
    return Declarer(std::move(AChamp));
  };
  FMdsCiv = ajouter(TexteStage("M_CIV", 25));
  FMdsNom = ajouter(TexteStage("M_NOM", 30, true));
  FMdsPrenom = ajouter(TexteStage("M_PRENOM", 30, true));
  FMdsTel = ajouter(TelephoneStage("M_Tel"));
  FMdsFax = ajouter(TelephoneStage("M_Fax"));
  FMdsIndic = ajouter(TelephoneStage("M_Indic"));
  FMdsMobile = ajouter(TelephoneStage("M_Mobile"));
  FMdsEmail = ajouter(TexteStage("M_Mail", 60));
  FMdsFonction = ajouter(TexteStage("M_Fonction", 30));
  FMdsProprio =
      ajouter(std::make_unique<TChampImportProprietaireKS>(GetFXiBase(), -1, 255, false, QStringLiteral("M_Proprio")));
}

// An empty string stands both for a column that is not given and for one that holds only blanks.
// Callers take empty as "leave the stored value alone", so an import cannot erase a text by
// sending a blank cell.
QString TImportStage::Valeur(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const {
  return ChampDonne(ACorresp, AChamp) ? Trim(AChamp->Val()) : QString();
}

// Identifies a company by its name plus four address parts: two address lines, postal code and
// town. With the name alone, the first company of that name is taken. With an address, a single
// homonym is reused if its own address is blank or identical; for example a lone "Durand" without
// address adopts the line's 75001, while a "Durand" at 69003 leads to a second company. Returns 0
// for a blank name or a failed creation.
uint32_t TImportStage::TrouverOuCreerEntreprise(const QString& ANom, const QString& AAdresse1,
                                                const QString& AAdresse2, const QString& ACodePostal, uint32_t AVille,
                                                bool& AEstCree) {
  AEstCree = false;
  const QString nom = Trim(ANom);
  if (nom.isEmpty()) return 0;
  TBaseXiKS& base = GetFXiBase();
  TXiEntreprise& entreprises = *base.XiEntreprise();
  TCardinalDynArray homonymes;
  // All companies are read and compared one by one, since the match ignores case and accents and
  // so cannot rest on an exact key. The order of the index decides which homonym comes first.
  for (const uint32_t n : entreprises.Index(0)->TousLesNumeros())
    if (MemeTexteStage(entreprises.Lire(n).Nom, nom)) homonymes.push_back(n);
  const Ptr<IServiceEntreprise> service = ServiceEntreprise(base);
  // AEstCree is raised only once the service has delivered a non-zero number, so a refused
  // creation is not counted.
  const auto creer = [&] {
    uint32_t cree = 0;
    if (!AppelProtege([&] { service->Creer(nom, cree); }) || cree == 0) return uint32_t(0);
    AEstCree = true;
    return cree;
  };
  // Town 0 means no town given or none resolved.
  const bool sansCle = AAdresse1.isEmpty() && AAdresse2.isEmpty() && ACodePostal.isEmpty() && AVille == 0;
  if (sansCle) return homonymes.empty() ? creer() : homonymes.front();
  // Looks at the four key parts only: a company with just a third address line filled still counts
  // as having no address and can be adopted.
  const auto sansAdresse = [](const TypeEntreprise& E) {
    return Trim(E.Adresse.Adresse1).isEmpty() && Trim(E.Adresse.Adresse2).isEmpty() &&
           Trim(E.Adresse.CodePostal).isEmpty() && E.Adresse.Ville == 0;
  };
  // All four parts must agree, blanks included. A line giving only the postal code 75001 does not
  // match a company stored with 75001 and "1 rue Haute", because the empty first address line
  // differs from the stored one.
  const auto memeAdresse = [&](const TypeEntreprise& E) {
    return MemeTexteStage(E.Adresse.CodePostal, ACodePostal) && E.Adresse.Ville == AVille &&
           MemeTexteStage(E.Adresse.Adresse1, AAdresse1) && MemeTexteStage(E.Adresse.Adresse2, AAdresse2);
  };
  uint32_t trouve = 0;
  // A blank address is adopted only when the name is unique. With several homonyms nothing tells
  // which one is meant, so the other branch demands an identical address; with no homonym its loop
  // does nothing and a company is created below.
  if (homonymes.size() == 1) {
    const TypeEntreprise e = entreprises.Lire(homonymes.front());
    if (sansAdresse(e) || memeAdresse(e)) trouve = homonymes.front();
  } else {
    for (const uint32_t n : homonymes)
      if (memeAdresse(entreprises.Lire(n))) {
        trouve = n;
        break;
      }
  }
  if (!trouve) trouve = creer();
  if (!trouve) return 0;
  // The key's values given and different are written on the company found
  // or created.
  const TypeEntreprise e = entreprises.Lire(trouve);
  // These writes matter for a company just created or one adopted with a blank address; one found
  // by identical address has nothing to change. A refused write does not undo the match: the
  // number is returned all the same. The caller is told of a creation through AEstCree, but not of
  // these address changes.
  if (!AAdresse1.isEmpty() && !MemeTexteStage(e.Adresse.Adresse1, AAdresse1))
    AppelProtege([&] { service->ModifierAdresse1(trouve, AAdresse1); });
  if (!AAdresse2.isEmpty() && !MemeTexteStage(e.Adresse.Adresse2, AAdresse2))
    AppelProtege([&] { service->ModifierAdresse2(trouve, AAdresse2); });
  if (!ACodePostal.isEmpty() && !MemeTexteStage(e.Adresse.CodePostal, ACodePostal))
    AppelProtege([&] { service->ModifierCodePostal(trouve, ACodePostal); });
  if (AVille && e.Adresse.Ville != AVille) AppelProtege([&] { service->ModifierVille(trouve, AVille); });
  return trouve;
}

// The company is part of the key, so the same person working for two companies gives two masters.
// A missing company or last name gives 0 at once; an empty first name is accepted and searched as
// such.
uint32_t TImportStage::TrouverOuCreerMaitreDeStage(uint32_t AEntreprise, const QString& ANom,
                                                   const QString& APrenoms, bool& AEstCree) {
  AEstCree = false;
  const QString nom = Trim(ANom);
  const QString prenoms = Trim(APrenoms);
  if (!AEntreprise || nom.isEmpty()) return 0;
  TBaseXiKS& base = GetFXiBase();
  if (const uint32_t trouve = base.XiMaitreDeStage()->NumeroParNomPrenomsEntreprise(nom, prenoms, AEntreprise))
    return trouve;
  uint32_t cree = 0;
  if (!AppelProtege([&] { ServiceMaitreDeStage(base)->Creer(nom, prenoms, AEntreprise, cree); }) || cree == 0)
    return 0;
  AEstCree = true;
  return cree;
}

// Reads just five columns: name, two address lines, postal code and town. An import that declares
// only those fields can therefore use it. AEntitePrincipale does not change the search; it only
// says under which heading a creation is counted.
uint32_t TImportStage::EntrepriseDeLaCle(const TCorrespondanceImport& ACorresp, bool AEntitePrincipale,
                                         bool& AEstCree) {
  TBaseXiKS& base = GetFXiBase();
  uint32_t ville = 0;
  // The town has to become a number before the company search, because companies store and compare
  // it as a number. If it cannot be resolved it stays 0, and the search goes on as if no town had
  // been given.
  if (const QString nomVille = Valeur(ACorresp, FEntVille); !nomVille.isEmpty()) {
    bool cree = false;
    ville = ChercherOuCreerLieu(base, nomVille, cree);
    if (cree) AjouterCreationEntite(QStringLiteral("Ville"), false);
  }
  const uint32_t entreprise = TrouverOuCreerEntreprise(Valeur(ACorresp, FRaisonSoc), Valeur(ACorresp, FEntAdr[0]),
                                                       Valeur(ACorresp, FEntAdr[1]), Valeur(ACorresp, FEntCP), ville,
                                                       AEstCree);
  if (AEstCree) AjouterCreationEntite(QStringLiteral("Entreprise"), AEntitePrincipale);
  return entreprise;
}

// Resolves the company through its key, then fills in the columns that are not part of it. One
// refused value does not stop the others; 0 is returned only when there is no company to write on.
// It reads every field of DeclarerGroupeEntreprise, so that whole group must have been declared.
uint32_t TImportStage::ImporterEntreprise(const TCorrespondanceImport& ACorresp, bool AEntitePrincipale) {
  TBaseXiKS& base = GetFXiBase();
  bool creee = false;
  const uint32_t entreprise = EntrepriseDeLaCle(ACorresp, AEntitePrincipale, creee);
  TXiEntreprise& entreprises = *base.XiEntreprise();
  if (!entreprise || !entreprises.ArticleExiste(entreprise)) return 0;
  const TypeEntreprise e = entreprises.Lire(entreprise);
  const Ptr<IServiceEntreprise> service = ServiceEntreprise(base);
  bool change = false;
  // Writes one text through the service method passed as a member pointer. The comparison ignores
  // case and accents, so "SOCIETE" over a stored "Société" is not written and does not count as a
  // change.
  const auto texte = [&](const TChampImportString* AChamp, const QString& AActuel,
                         auto AModifier) {
    const QString v = Valeur(ACorresp, AChamp);
    if (v.isEmpty() || MemeTexteStage(v, AActuel)) return;
    if (AppelProtege([&] { ((*service).*AModifier)(entreprise, v); })) change = true;
  };
  // A reference found by name or created (counted under AEntite), written
  // when it differs from AActuel.
  const auto reference = [&](const TChampImportString* AChamp, const char* AEntite, uint32_t AActuel,
                             auto AChercher, auto AModifier) {
    const QString v = Valeur(ACorresp, AChamp);
    if (v.isEmpty()) return;
    bool cree = false;
    // A search that fails gives 0, and the stored reference is then kept rather than cleared. A
    // new reference is counted as soon as it is created, whether or not the company accepts it
    // afterwards.
    const uint32_t n = AChercher(base, v, cree);
    if (cree) AjouterCreationEntite(QString::fromLatin1(AEntite), false);
    if (n && n != AActuel && AppelProtege([&] { ((*service).*AModifier)(entreprise, n); })) change = true;
  };
  texte(FEntAdr[2], e.Adresse.Adresse3, &IServiceEntreprise::ModifierAdresse3);
  texte(FEntAdr[3], e.Adresse.Adresse4, &IServiceEntreprise::ModifierAdresse4);
  reference(FEntPays, "Pays", e.Adresse.NumeroPays, ChercherOuCreerPays, &IServiceEntreprise::ModifierPays);
  reference(FEntProvince, "Province", e.Adresse.NumeroProvince, ChercherOuCreerProvince,
            &IServiceEntreprise::ModifierProvince);
  texte(FApe, e.APE, &IServiceEntreprise::ModifierAPE);
  reference(FActivite, "Activite", e.NumeroActiviteEntreprise, ChercherOuCreerActiviteStage,
            &IServiceEntreprise::ModifierActivite);
  texte(FEntFixe, e.TelephoneFixe, &IServiceEntreprise::ModifierTelephoneFixe);
  texte(FEntFax, e.Fax, &IServiceEntreprise::ModifierFax);
  texte(FEntIndic, e.TelephonePortable.Indicatif, &IServiceEntreprise::ModifierTelephonePortableIndicatif);
  texte(FEntMobile, e.TelephonePortable.Numero, &IServiceEntreprise::ModifierTelephonePortableNumero);
  // Refers to the local copy e read before the writes above, so the comparisons below still use
  // the values stored before this step.
  const TypeResponsableEntreprise& r = e.Responsable;
  reference(FRespCiv, "Civilite", r.NumeroCivilite, ChercherOuCreerCivilite,
            &IServiceEntreprise::ModifierCiviliteResponsable);
  texte(FRespNom, r.Nom, &IServiceEntreprise::ModifierNomResponsable);
  texte(FRespPrenom, r.Prenoms, &IServiceEntreprise::ModifierPrenomsResponsable);
  reference(FRespFonction, "FonctionEnt", r.NumeroFonction, ChercherOuCreerFonctionStage,
            &IServiceEntreprise::ModifierFonctionResponsable);
  texte(FRespTel, r.TelephoneFixe, &IServiceEntreprise::ModifierTelephoneFixeResponsable);
  texte(FRespFax, r.Fax, &IServiceEntreprise::ModifierFaxResponsable);
  texte(FRespIndic, r.TelephonePortable.Indicatif, &IServiceEntreprise::ModifierTelephonePortableIndicatifResponsable);
  texte(FRespMobile, r.TelephonePortable.Numero, &IServiceEntreprise::ModifierTelephonePortableNumeroResponsable);
  texte(FRespEmail, r.Email, &IServiceEntreprise::ModifierEmailResponsable);
  // A company created by this line is already counted as a creation; the test on creee keeps it
  // from being counted as modified too.
  if (change && !creee) AjouterModificationEntite(QStringLiteral("Entreprise"), AEntitePrincipale);
  return entreprise;
}

// Works like ImporterEntreprise for the master's columns, but needs a company already resolved:
// with AEntreprise at 0 nothing is found or created and 0 comes back. The master is always counted
// as a main entity.
uint32_t TImportStage::ImporterMaitreDeStage(const TCorrespondanceImport& ACorresp, uint32_t AEntreprise) {
  TBaseXiKS& base = GetFXiBase();
  bool cree = false;
  const uint32_t maitre =
      TrouverOuCreerMaitreDeStage(AEntreprise, Valeur(ACorresp, FMdsNom), Valeur(ACorresp, FMdsPrenom), cree);
  TXiMaitreDeStage& maitres = *base.XiMaitreDeStage();
  if (!maitre || !maitres.ArticleExiste(maitre)) return 0;
  // Counted only once the record is known to exist, and before the other columns are written, so a
  // refused phone number does not lose the creation.
  if (cree) AjouterCreationEntite(QStringLiteral("MaitreDeStage"), true);
  const TypeMaitreDeStage m = maitres.Lire(maitre);
  const Ptr<IServiceMaitreDeStage> service = ServiceMaitreDeStage(base);
  bool change = false;
  // Same rule as in ImporterEntreprise: blank or equivalent text is skipped, and change is raised
  // only by an accepted write.
  const auto texte = [&](const TChampImportString* AChamp, const QString& AActuel,
                         auto AModifier) {
    const QString v = Valeur(ACorresp, AChamp);
    if (v.isEmpty() || MemeTexteStage(v, AActuel)) return;
    if (AppelProtege([&] { ((*service).*AModifier)(maitre, v); })) change = true;
  };
  // Civility and function are stored as numbers, so each is first found or created by its text,
  // then written only if the number differs from the master's current one.
  if (const QString civ = Valeur(ACorresp, FMdsCiv); !civ.isEmpty()) {
    bool civCree = false;
    const uint32_t civilite = ChercherOuCreerCivilite(base, civ, civCree);
    if (civCree) AjouterCreationEntite(QStringLiteral("Civilite"), false);
    if (civilite && civilite != m.NumeroCivilite &&
        AppelProtege([&] { service->ModifierCivilite(maitre, civilite); }))
      change = true;
  }
  texte(FMdsTel, m.TelephoneFixe, &IServiceMaitreDeStage::ModifierTelephoneFixe);
  texte(FMdsFax, m.Fax, &IServiceMaitreDeStage::ModifierFax);
  texte(FMdsIndic, m.TelephonePortable.Indicatif, &IServiceMaitreDeStage::ModifierTelephonePortableIndicatif);
  texte(FMdsMobile, m.TelephonePortable.Numero, &IServiceMaitreDeStage::ModifierTelephonePortableNumero);
  texte(FMdsEmail, m.Email, &IServiceMaitreDeStage::ModifierEmail);
  if (const QString fonction = Valeur(ACorresp, FMdsFonction); !fonction.isEmpty()) {
    bool fonctionCreee = false;
    const uint32_t n = ChercherOuCreerFonctionStage(base, fonction, fonctionCreee);
    if (fonctionCreee) AjouterCreationEntite(QStringLiteral("FonctionEnt"), false);
    if (n && n != m.NumeroFonction && AppelProtege([&] { service->ModifierFonction(maitre, n); })) change = true;
  }
  // A user reference of 0 means no owner was recognised, and the present owner stays.
  if (ChampDonne(ACorresp, FMdsProprio) && FMdsProprio->RefUser() && FMdsProprio->RefUser() != m.Proprietaire &&
      AppelProtege([&] { service->ModifierProprietaire(maitre, FMdsProprio->RefUser()); }))
    change = true;
  // As for companies, a master new to this line is counted once, as a creation.
  if (change && !cree) AjouterModificationEntite(QStringLiteral("MaitreDeStage"), true);
  return maitre;
}

// ---------------------------------------------------------------------------
// Companies

KS_CLASSE_DEFINIE(TImportEntreprise)

void TImportEntreprise::DeclarerChamps() {
  TImportStage::DeclarerChamps();
  // A null parent puts the company columns at the top level, the company being the subject of this
  // import rather than a part of it.
  DeclarerGroupeEntreprise(nullptr);
  FFamille = Declarer(std::make_unique<TChampImportFamillesKS>(GetFXiBase(), QStringLiteral("E_FAMILLES"), false,
                                                               TypeGenreFamilles::GF_Entreprises));
}

// The same import object can serve several runs, so the ignored-line counter and the families
// field are reset before each one.
void TImportEntreprise::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportStage::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  FFamille->InitialiserImport(ACorresp);
}

// Accepts the line at once in simulation, without touching the database. Otherwise it returns
// false when the company could not be resolved or an exception was raised; whatever was written
// before the exception is not undone here.
bool TImportEntreprise::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  if (FEnSimulation) return true;
  try {
    const uint32_t entreprise = ImporterEntreprise(ACorresp, true);
    if (!entreprise) return false;
    // Families need the company's number, hence their place after the import of the company
    // itself.
    if (ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(entreprise);
    return true;
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

void TImportEntreprise::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  // ValiderTuple associates families without counting the ones it creates; their count is taken
  // here from the field.
  CompterCreationsFamilles(*FFamille);
}

// ---------------------------------------------------------------------------
// Internship masters

KS_CLASSE_DEFINIE(TIMportMaitreDeStage)

void TIMportMaitreDeStage::DeclarerChamps() {
  TImportStage::DeclarerChamps();
  DeclarerGroupeMaitre(nullptr);
  // Only the five columns that EntrepriseDeLaCle reads are declared under this composite.
  // ImporterEntreprise must not be called from this import, since the company's other fields are
  // not declared here.
  TChampImportExport* entreprise = Declarer(CompositeImportStage("ENTREPRISE", true));
  const auto sous = [&](std::unique_ptr<TChampImportString> AChamp) {
    return static_cast<TChampImportString*>(entreprise->AddSousChamp(std::move(AChamp)));
  };
  FRaisonSoc = sous(TexteStage("RaisonSoc", 30, true));
  FEntAdr[0] = sous(TexteStage("E_Adr1", 32));
  FEntAdr[1] = sous(TexteStage("E_Adr2", 32));
  FEntCP = sous(TexteStage("E_CP", 8));
  FEntVille = sous(TexteStage("E_Ville", 30));
  FFamille = Declarer(std::make_unique<TChampImportFamillesKS>(GetFXiBase(), QStringLiteral("M_FAMILLES"), false,
                                                               TypeGenreFamilles::GF_MaitresDeStage));
}

void TIMportMaitreDeStage::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportStage::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  FFamille->InitialiserImport(ACorresp);
}

// The company comes first because it is part of the master's key; without it the line is refused.
// Simulation and exceptions are handled as in the company import.
bool TIMportMaitreDeStage::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  if (FEnSimulation) return true;
  try {
    bool creee = false;
    // The false makes a company created on the way count as a secondary entity: here the master is
    // the main one.
    const uint32_t entreprise = EntrepriseDeLaCle(ACorresp, false, creee);
    if (!entreprise) return false;
    const uint32_t maitre = ImporterMaitreDeStage(ACorresp, entreprise);
    if (!maitre) return false;
    if (ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(maitre);
    return true;
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

void TIMportMaitreDeStage::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  CompterCreationsFamilles(*FFamille);
}

// ---------------------------------------------------------------------------
// Internships

KS_CLASSE_DEFINIE(TImportStagiaire)

std::vector<TypeViewImportExportChamp> TImportStagiaire::ConstruireListeViewChamps(bool) {
  std::vector<TypeViewImportExportChamp> vue = VueChampsStages();
  // The two replacements are chained, the second working on the result of the first. The names and
  // suffixes must stay the same as those given to FTuteur and FEnsResp in DeclarerChamps, or the
  // view and the fields no longer match.
  vue = TChampImportEnseignantKS::RemplacerRacineListeViewChamps(QStringLiteral("Tuteur"), QStringLiteral("_TUT"), vue);
  return TChampImportEnseignantKS::RemplacerRacineListeViewChamps(QStringLiteral("Responsable"), QStringLiteral("_RES"),
                                                                  vue);
}

// The time is the one noted by InitialiserImport, so internships without a subject from the same
// run share one text and can be told apart from those of another run.
QString TImportStagiaire::SujetParDefaut() const {
  return Format(QStringLiteral("%s (%s)"), Stages_RS_SujetParDefaut(), FTimeImportation);
}

void TImportStagiaire::DeclarerChamps() {
  // Known before the base clears the automatic flag (the registry sets it
  // again for the run).
  const bool admin = ChangementsReservesPermis();
  TImportStage::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // Groups three alternative ways to name the student; the group is mandatory but none of its
  // members is. First name and birth date stay outside, as they only narrow a search by last name.
  TChampImportExport* idOuNom = Declarer(CompositeImportStage("IDOUNOM", true));
  const auto sous = [&](std::unique_ptr<TChampImportString> AChamp) {
    return static_cast<TChampImportString*>(idOuNom->AddSousChamp(std::move(AChamp)));
  };
  FIdent = sous(TexteStage("UID", 80));
  FNoNat = sous(TexteStage("NoNat", 13));
  FNom = sous(TexteStage("NomELEVE", 30));
  FPrenom = Declarer(TexteStage("PrenomELEVE", 25));
  FDateNaissance = Declarer(std::make_unique<TChampImportDate>(QStringLiteral("DDNELEVE"), false));
  FTuteur = Declarer(std::make_unique<TChampImportEnseignantKS>(base, false, admin, TypeChampsEnseignantOptions{},
                                                                QStringLiteral("_TUT"), QStringLiteral("Tuteur")));
  FEnsResp = Declarer(std::make_unique<TChampImportEnseignantKS>(base, false, admin, TypeChampsEnseignantOptions{},
                                                                 QStringLiteral("_RES"), QStringLiteral("Responsable")));
  // Unlike in the company import, both groups go under a mandatory composite, since an internship
  // needs a company and a master.
  DeclarerGroupeEntreprise(Declarer(CompositeImportStage("ENTREPRISE", true)));
  DeclarerGroupeMaitre(Declarer(CompositeImportStage("MDS", true)));
  FSujet = Declarer(TexteStage("SUJET", 50));
  FPeriode = Declarer(std::make_unique<TChampImportString>(QStringLiteral("Dates"), false));
  FRemuneration = Declarer(std::make_unique<TChampImportDouble>(QStringLiteral("Paye"), false));
  FDevise = Declarer(std::make_unique<TChampImportEnumere>(QStringLiteral("Devise"), false));
  // Each currency symbol is paired with its enum value stored as an integer; TransfererStage reads
  // that integer back and casts it to TypeDevise, so both ends must keep the same form.
  TListeValeursImport devises;
  for (const TypeDevise d : {TypeDevise::DCH_Euro, TypeDevise::DCH_Dollar, TypeDevise::DCH_LivreSterling,
                             TypeDevise::DCH_EuroEnLettres, TypeDevise::DCH_FrancSuisse})
    devises.Ajouter(SymboleDevise(d), QVariant(int(d)));
  FDevise->SetListeValeurs(devises);
  FDevise->SetValDefaut(SymboleDevise(TypeDevise::DCH_Euro));
  FAvantage = Declarer(std::make_unique<TChampImportListe>(QStringLiteral("Avantages"), false, 45));
}

void TImportStagiaire::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportStage::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  // Taken once per run, not per line, so that SujetParDefaut gives the same text throughout.
  FTimeImportation = DateTimeToStr(Now(), FormatSettingsUtilisateur());
  // Asked again because the fields were built with the permission as it stood at declaration time,
  // which may not be that of the run.
  const bool admin = ChangementsReservesPermis();
  FTuteur->SetModeAdmin(admin);
  FEnsResp->SetModeAdmin(admin);
}

// Returns the student's number or 0. The first identifier given decides alone: with a UID that
// matches nobody, the answer is 0 even if the national number or name on the line would have
// matched. Last name is used only when both identifiers are blank, and then the match must be
// unique.
uint32_t TImportStagiaire::ChercherEtudiant(const TCorrespondanceImport& ACorresp) const {
  TBaseXiKS& base = GetFXiBase();
  TXiEleve& eleves = *base.XiEleve();
  if (const QString uid = Valeur(ACorresp, FIdent); !uid.isEmpty())
    return base.Requetes().Eleves->ChercherEleveParIdentifiant(uid);
  if (const QString nni = Valeur(ACorresp, FNoNat); !nni.isEmpty()) {
    TypeEleve cle;
    cle.NumeroNational = nni;
    const TCardinalDynArray porteurs = eleves.IndexNumeroNational()->Numeros(cle, 1);
    return porteurs.empty() ? 0 : porteurs.front();
  }
  const QString nom = Valeur(ACorresp, FNom);
  if (nom.isEmpty()) return 0;
  TypeEleve cle;
  cle.Nom = nom;
  const QString prenom = Valeur(ACorresp, FPrenom);
  // A zero date stands for "not given" and switches off the birth date test below.
  const TDateTime date = ChampDonne(ACorresp, FDateNaissance) ? FDateNaissance->Val() : TDateTime();
  uint32_t seul = 0;
  int32_t nombre = 0;
  // The key carries the last name only; first name and date are filtered in the loop, each only if
  // given. With two students named Martin, "Paul" may single one out, while the last name alone
  // leaves two and gives no result.
  for (const uint32_t n : eleves.IndexNomPrenom()->Numeros(cle, 1)) {
    const TypeEleve e = eleves.Lire(n);
    if (!prenom.isEmpty() && ComparerTextes(Trim(e.Prenom), prenom) != 0) continue;
    // Rounding down drops the time of day: 36526.75 and 36526.0 are the same birthday. A student
    // without a recorded birth date does not pass when the line gives a real one.
    if (date > 0 && std::floor(double(e.InfoNaissance.Date)) != std::floor(double(date))) continue;
    seul = n;
    ++nombre;
  }
  // Two or more candidates count as not found, so that an internship is not attached to the wrong
  // student.
  return nombre == 1 ? seul : 0;
}

// Makes the internship's benefits equal to those of the line: labels are turned into numbers, then
// compared with the current ones to get what to add and what to remove. With 3 and 5 stored and 5
// and 8 on the line, 8 is added and 3 removed. AChange is only ever raised, never lowered, so
// earlier changes survive.
void TImportStagiaire::ImporterAvantages(uint32_t AStage, bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  TXiAvantageEnNature& avantages = *base.XiAvantageEnNature();
  TCardinalDynArray liste;
  for (int32_t i = 0; i < FAvantage->NbValeurs(); ++i) {
    const QString libelle = FAvantage->GetValeur(i);
    if (libelle.isEmpty()) continue;
    uint32_t avantage = avantages.NumeroParLibelle(libelle);
    // The number found is kept only if its stored label is strictly identical; otherwise the scan
    // below looks for one equal but for case and accents, and a benefit is created only when that
    // fails too.
    if (avantage && avantages.Lire(avantage).Libelle != libelle) avantage = 0;
    if (!avantage)
      for (const uint32_t n : avantages.Index(0)->TousLesNumeros())
        if (MemeTexteStage(avantages.Lire(n).Libelle, libelle)) {
          avantage = n;
          break;
        }
    if (!avantage) AppelProtege([&] { ServiceDeBase<IServiceAvantageEnNature>(base)->Creer(libelle, avantage); });
    // Two spellings of one benefit lead to the same number, which must enter the list once or it
    // would be added twice. A label that could be neither found nor created stays at 0 and is
    // skipped.
    if (avantage && std::find(liste.begin(), liste.end(), avantage) == liste.end()) liste.push_back(avantage);
  }
  const TCardinalDynArray actuels = base.XiRelationStageAvantageEnNature()->NumerosAvantagesDuStage(AStage);
  TCardinalDynArray ajoutes;
  TCardinalDynArray retires;
  for (const uint32_t a : liste)
    if (std::find(actuels.begin(), actuels.end(), a) == actuels.end()) ajoutes.push_back(a);
  for (const uint32_t a : actuels)
    if (std::find(liste.begin(), liste.end(), a) == liste.end()) retires.push_back(a);
  // Lists that already agree cause no service call and no change, whatever the order of the
  // labels.
  if (ajoutes.empty() && retires.empty()) return;
  Ptr<IResultat> resultat;
  // Two kinds of failure are checked: a call that did not go through, and one that returned a
  // result marked as an error.
  if (AppelProtege([&] { resultat = ServiceStage(base)->ModifierAvantagesEnNature(AStage, ajoutes, retires); }) &&
      SansErreurStage(resultat))
    AChange = true;
}

// Writes the line's own columns on an internship that already exists, and tells whether any
// counted change was accepted. The comparisons use the copy s read at the start. AEstCree matters
// only for the default subject.
bool TImportStagiaire::TransfererStage(const TCorrespondanceImport& ACorresp, uint32_t AStage, bool AEstCree) {
  TBaseXiKS& base = GetFXiBase();
  const Ptr<IServiceStage> service = ServiceStage(base);
  const TypeStage s = base.XiStage()->Lire(AStage);
  bool change = false;
  // 5. the subject; an empty one on a new internship takes the default
  if (ACorresp.ConcerneChamp(FSujet)) {
    // The default subject needs the column to be part of the correspondence; without it a new
    // internship gets no subject from here. On an existing internship, an empty cell leaves the
    // subject as it is.
    QString sujet = Valeur(ACorresp, FSujet);
    if (sujet.isEmpty() && AEstCree) sujet = SujetParDefaut();
    if (!sujet.isEmpty() && !MemeTexteStage(sujet, s.Sujet) &&
        AppelProtege([&] { service->ModifierSujet(AStage, sujet); }))
      change = true;
  }
  // 6. the periods (no change noted)
  if (const QString dates = Valeur(ACorresp, FPeriode); !dates.isEmpty()) {
    // Parts that cannot be read are dropped here without a message; the simulation is what reports
    // them. If no part is readable, the stored dates are left untouched instead of being emptied.
    const TIntervalDatetimeDynArray periodes = LirePeriodesDeStage(dates, TChampImportExport::FormatSettings());
    if (!periodes.empty()) AppelProtege([&] { service->ModifierDates(AStage, periodes); });
  }
  // 7.-8. the teachers, the pay and its currency; an exception ends these
  try {
    // These service calls are not wrapped in AppelProtege, so an exception on the tutor also skips
    // the responsible teacher, the pay and the currency. The subject and dates already written
    // remain, and the benefits are still handled after the try block.
    const auto enseignant = [&](TChampImportEnseignantKS* AChamp, uint32_t AActuel, bool ATuteur) {
      if (!ACorresp.ConcerneChamp(AChamp) || !AChamp->ValeurEstRenseignee()) return;
      uint32_t prof = 0;
      // ValiderTuple of the field finds or creates the teacher and puts the number in prof; a
      // refusal or a 0 leaves the current teacher in place.
      if (!AChamp->ValiderTuple(ACorresp, prof) || prof == 0) return;
      if (AChamp->EstCree()) AjouterCreationEntite(QStringLiteral("Professeur"), false);
      if (prof == AActuel) return;
      const Ptr<IResultat> r =
          ATuteur ? service->ModifierEnseignantTuteur(AStage, prof) : service->ModifierEnseignantResponsable(AStage, prof);
      if (SansErreurStage(r)) change = true;
    };
    enseignant(FTuteur, s.NumeroEnseignantTuteur, true);
    enseignant(FEnsResp, s.NumeroEnseignantResponsable, false);
    // The currency is looked at only together with a given pay: a line with a currency but no
    // amount changes neither.
    if (ChampDonne(ACorresp, FRemuneration)) {
      if (FRemuneration->Val() != s.RemunerationMensuelle &&
          SansErreurStage(service->ModifierRemuneration(AStage, FRemuneration->Val())))
        change = true;
      const QVariant objet = FDevise->ValeurObjet();
      if (ACorresp.ConcerneChamp(FDevise) && objet.isValid()) {
        const auto devise = TypeDevise(objet.toInt());
        if (devise != s.Devise && SansErreurStage(service->ModifierDevise(AStage, devise))) change = true;
      }
    }
  } catch (const Exception&) {
  } catch (const std::exception&) {
  }
  // 9. the benefits in kind, replaced by the line's
  if (ChampDonne(ACorresp, FAvantage)) ImporterAvantages(AStage, change);
  return change;
}

// Order matters: the student is looked up before anything is written, then company, master and
// internship, each needing the number of the one before. A company or master that cannot be
// resolved makes the line fail, but records already written for it stay.
bool TImportStagiaire::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                    const TypeHandlerImportExport& AHandlerErreur) {
  if (FEnSimulation) {
    // What the line would give, told without a service call.
    if (AHandlerErreur) {
      // A missing student hides the period messages of the same line: only one of the two kinds is
      // reported per line, while several unreadable periods each give their own message.
      if (!ChercherEtudiant(ACorresp)) {
        AHandlerErreur(cCodeStagiaireNonTrouve, nullptr, nullptr, ANumeroLigne, {Stages_RS_StagiaireNonTrouve()});
      } else if (const QString dates = Valeur(ACorresp, FPeriode); !dates.isEmpty()) {
        QStringList rejetees;
        // Called only for the rejected parts; the periods it returns are not used. The format
        // settings are those of the real import, so both reject the same parts.
        LirePeriodesDeStage(dates, TChampImportExport::FormatSettings(), &rejetees);
        for (const QString& partie : rejetees)
          AHandlerErreur(cCodePeriodeStageIllisible, FPeriode, nullptr, ANumeroLigne,
                         {Format(Stages_RS_PeriodeIllisible(), partie)});
      }
    }
    return true;
  }
  const uint32_t eleve = ChercherEtudiant(ACorresp);
  if (!eleve) {
    // The line is accepted but counted under "ErrStage", and nothing else happens: leaving here
    // keeps a line without a student from creating a company or a master.
    AjouterCreationEntite(QStringLiteral("ErrStage"), false);
    return true;
  }
  try {
    const uint32_t entreprise = ImporterEntreprise(ACorresp, true);
    if (!entreprise) return false;
    const uint32_t maitre = ImporterMaitreDeStage(ACorresp, entreprise);
    if (!maitre) return false;
    TBaseXiKS& base = GetFXiBase();
    // Student, company and master form the internship's key. Two lines with the same three end on
    // one internship: the first creates it, the second updates it.
    uint32_t stage = base.XiStage()->NumeroParEtudiantEntrepriseMaitre(eleve, entreprise, maitre);
    bool cree = false;
    if (!stage) {
      // The number is checked as well as the call, since a call that went through could still
      // leave stage at 0.
      if (!AppelProtege([&] { ServiceStage(base)->CreerStage(eleve, entreprise, maitre, stage); }) || !stage)
        return false;
      cree = true;
      AjouterCreationEntite(QStringLiteral("Stage"), true);
    }
    if (!base.XiStage()->ArticleExiste(stage)) return false;
    // TransfererStage must stay on the left of the &&: with the test on cree first, a new
    // internship would skip the call and lose its subject, dates and other columns.
    if (TransfererStage(ACorresp, stage, cree) && !cree) AjouterModificationEntite(QStringLiteral("Stage"), true);
    return true;
  } catch (const Exception&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ks
