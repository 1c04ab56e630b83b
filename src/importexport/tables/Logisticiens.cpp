/*
 * Exports and imports the members of the personnel table that it lists as "appariteurs", with
 * their contact details, logins and rooms. For the export, InitialiserExport takes the list of
 * numbers, then each call of ProchainTupleExport clears the fields and has RemplirChamps fill them
 * for the next member. For the import, ValiderTuple finds or creates the member, has Transferer
 * write the values that differ, then AssocierSalles attach the rooms. Both send their member
 * updates through EcrireProtege, whose two counters tell ValiderTuple whether a line had all of
 * its attempts fail.
 */
#include "importexport/tables/Logisticiens.h"

#include <exception>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(Logisticiens, LibNUMERO, "N° d'appariteur")
KS_CHAINE_RESSOURCE(Logisticiens, LibCIVILITE, "Civilité")
KS_CHAINE_RESSOURCE(Logisticiens, LibNOM, "Nom")
KS_CHAINE_RESSOURCE(Logisticiens, LibPRENOM, "Prénom")
KS_CHAINE_RESSOURCE(Logisticiens, LibCAS, "Identifiant CAS")
KS_CHAINE_RESSOURCE(Logisticiens, LibNewCAS, "Nouvel identifiant CAS")
KS_CHAINE_RESSOURCE(Logisticiens, LibEMAIL, "Adresse e-mail")
KS_CHAINE_RESSOURCE(Logisticiens, LibFIXE, "Téléphone fixe")
KS_CHAINE_RESSOURCE(Logisticiens, LibIndicatif, "Indicatif tél portable")
KS_CHAINE_RESSOURCE(Logisticiens, LibMOBILE, "Téléphone portable")
KS_CHAINE_RESSOURCE(Logisticiens, LibSalles, "Salles attitrées")
KS_CHAINE_RESSOURCE(Logisticiens, LibIdCnx, "Identifiant de connexion")
KS_CHAINE_RESSOURCE(Logisticiens, LibMDP, "Mot de passe")

namespace {

// Holds the label by address, so that VueChampsLogisticiens asks for its text at each call.
struct TLigneVue {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// One list serves both directions, though neither uses all of it: the export declares no NewCAS,
// Indicatif or MDP field, and the import has no NUMERO.
const TLigneVue cVue[] = {
    {"NUMERO", &Logisticiens_RS_LibNUMERO, 10},   {"CIVILITE", &Logisticiens_RS_LibCIVILITE, 25},
    {"NOM", &Logisticiens_RS_LibNOM, 50},         {"PRENOM", &Logisticiens_RS_LibPRENOM, 30},
    {"CAS", &Logisticiens_RS_LibCAS, 80},         {"NewCAS", &Logisticiens_RS_LibNewCAS, 80},
    {"EMAIL", &Logisticiens_RS_LibEMAIL, 60},     {"FIXE", &Logisticiens_RS_LibFIXE, 20},
    {"Indicatif", &Logisticiens_RS_LibIndicatif, 20}, {"MOBILE", &Logisticiens_RS_LibMOBILE, 20},
    {"Salles", &Logisticiens_RS_LibSalles, 255},  {"IdCnx", &Logisticiens_RS_LibIdCnx, 80},
    {"MDP", &Logisticiens_RS_LibMDP, 50},
};

// Gives null for number 0 without asking the table. Callers test the pointer before using it,
// which also covers a number with no data behind it.
const TypePersonnel* PersonnelDe(TBaseXiKS& ABase, uint32_t ANumero) {
  return ANumero == 0 ? nullptr : static_cast<const TypePersonnel*>(ABase.XiPersonnel()->GetDonneesArticle(ANumero));
}

// Case is ignored: "abc" and "ABC" are the same login, so a line that differs only by case causes
// no write.
bool LoginsEgauxPersonnel(const QString& A, const QString& B) { return ValeursEnClairEgales(A, B, ModeComparaisonSansCasse); }

TypeLoginChiffre LoginChiffrePersonnel(const QString& AClair) {
  TypeLoginChiffre login;
  login.SetValeurEnClair(AClair);
  return login;
}

// Hands the field over to its parent and returns it under its own type, so the caller can keep a
// typed pointer it does not own.
template <class C>
C* SousChampPersonnel(TChampImportExport& APere, std::unique_ptr<C> AChamp) {
  return static_cast<C*>(APere.AddSousChamp(std::move(AChamp)));
}

}  // namespace

std::vector<TypeViewImportExportChamp> VueChampsLogisticiens() {
  std::vector<TypeViewImportExportChamp> vue;
  for (const TLigneVue& l : cVue) vue.push_back({QString::fromLatin1(l.NomRef), (*l.Libelle)(), l.Largeur});
  return vue;
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportLogisticien)

std::vector<TypeViewImportExportChamp> TExportLogisticien::ConstruireListeViewChamps(bool) {
  return VueChampsLogisticiens();
}

// No display column is tied to a field here, so the list comes back empty whatever the column's
// name.
void TExportLogisticien::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  ANomsRef.clear();
}

void TExportLogisticien::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // The first name is the field's, the second the column's. Among the calls below they differ only
  // for CAS, with ID_CAS, and IdCnx, with IDCNX.
  const auto chaine = [&](const char* ANom, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(ANom), QString::fromLatin1(AColonne), false));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  FCivilite = chaine("CIVILITE", "CIVILITE");
  FNom = chaine("NOM", "NOM");
  FPrenom = chaine("PRENOM", "PRENOM");
  FCAS = chaine("CAS", "ID_CAS");
  FEmail = chaine("EMAIL", "EMAIL");
  FFixe = chaine("FIXE", "FIXE");
  FMobile = Declarer(std::make_unique<TChampExportPortableKS>(base, false, QStringLiteral("PORTABLE"),
                                                              QStringLiteral("MOBILE")));
  FSalles = Declarer(
      std::make_unique<TChampExportListeSimple>(QStringLiteral("Salles"), QStringLiteral("SALLES"), false));
  FIdCnx = chaine("IdCnx", "IDCNX");
}

void TExportLogisticien::InitialiserExport(TCibleExport&) {
  // This is a static setting of the field class, not of one field, so it is made before any value
  // is formatted.
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  // The list is taken once, here; ProchainTupleExport then walks it by index, with FCptData as its
  // position.
  FListePersonnes = GetFXiBase().XiPersonnel()->NumerosAppariteurs();
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListePersonnes.size()));
    FProgression->SetValeur(0);
  }
}

// Expects fields already cleared by ProchainTupleExport, as it only sets values and adds rooms.
// For a member that no longer exists it returns early, and the line goes out with its number
// alone.
void TExportLogisticien::RemplirChamps(uint32_t APersonnel) {
  TBaseXiKS& base = GetFXiBase();
  const TypePersonnel* p = PersonnelDe(base, APersonnel);
  if (!p) return;
  TRequetesVisuPersonnel& visu = *base.RequetesVisu().Personnel;
  FCivilite->SetVal(visu.GetCivilite(APersonnel));
  FNom->SetVal(p->Nom);
  FPrenom->SetVal(p->Prenoms);
  FCAS->SetVal(visu.GetIdentifiantCAS(APersonnel));
  FIdCnx->SetVal(visu.GetLogin(APersonnel));
  FEmail->SetVal(p->Email);
  FFixe->SetVal(p->TelephoneFixe);
  FMobile->SetValeur(p->TelephonePortable, false);
  TXiRessource& ressources = *base.XiRessource();
  for (const uint32_t salle : base.XiRelationLogisticienSalle()->NumerosSallesDeLogisticien(APersonnel)) {
    if (!ressources.ArticleExiste(salle)) continue;
    const QString nom = ressources.Lire(salle).Nom;
    // A room in a group is written with the group's name in front: room 101 of group A gives
    // "<A>101". With no group, or one whose article is gone, the name stands alone. The import
    // also reads a group and a room from each entry.
    const uint32_t groupe = base.Requetes().Salles->GetGroupeDeSalles(salle);
    FSalles->Val().Append(groupe && ressources.ArticleExiste(groupe)
                              ? Format(QStringLiteral("<%s>%s"), ressources.Lire(groupe).Nom, nom)
                              : nom);
  }
}

// Returns false once every member has been handed out. The position moves forward before the
// fields are filled, so a member that raises an exception cannot be met again and block the
// export.
bool TExportLogisticien::ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) {
  if (FCptData >= int32_t(FListePersonnes.size())) return false;
  const uint32_t personnel = FListePersonnes[std::size_t(FCptData)];
  ++FCptData;
  // The same field objects serve for each member. Without this reset the rooms, which are
  // appended, would pile up from one line to the next, and a member that cannot be read would show
  // the previous one's values.
  for (TChampExport* champ : {static_cast<TChampExport*>(FNumero), static_cast<TChampExport*>(FCivilite),
                              static_cast<TChampExport*>(FNom), static_cast<TChampExport*>(FPrenom),
                              static_cast<TChampExport*>(FCAS), static_cast<TChampExport*>(FEmail),
                              static_cast<TChampExport*>(FFixe), static_cast<TChampExport*>(FMobile),
                              static_cast<TChampExport*>(FSalles), static_cast<TChampExport*>(FIdCnx)})
    champ->InitialiserValeur();
  // The number exported is the rank in this export, starting at 1, since the counter has already
  // moved: the member at index 0 gets "1". It is not the member's number in the base.
  FNumero->SetVal(Format(QStringLiteral("%d"), FCptData));
  // An exception leaves the fields filled so far, and the line is still exported.
  try {
    RemplirChamps(personnel);
  } catch (const Exception&) {
  } catch (const std::exception&) {
  }
  if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
  return true;
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportLogisticien)

std::vector<TypeViewImportExportChamp> TImportLogisticien::ConstruireListeViewChamps(bool) {
  return VueChampsLogisticiens();
}

void TImportLogisticien::DeclarerChamps() {
  // Known before the base clears the automatic flag (the registry sets it
  // again for the run).
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // The member is designated by the CAS login or by the pair of names. Inside the pair both fields
  // are required, which agrees with ChercherOuCreer, where one name without the other finds
  // nobody.
  auto* idOuNom = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("IdOuNom"), true,
                                                                TSousChampsImportExport{}));
  FCAS = SousChampPersonnel(*idOuNom, std::make_unique<TChampImportString>(QStringLiteral("CAS"), false, 80));
  auto* nomPrenom = SousChampPersonnel(*idOuNom, std::make_unique<TChampImportExport>(QStringLiteral("NomEtPrenom"), false,
                                                                        TSousChampsImportExport{}));
  FNom = SousChampPersonnel(*nomPrenom, std::make_unique<TChampImportString>(QStringLiteral("NOM"), true, 50));
  FPrenom = SousChampPersonnel(*nomPrenom, std::make_unique<TChampImportString>(QStringLiteral("PRENOM"), true, 30));
  FCivil = Declarer(std::make_unique<TChampImportString>(QStringLiteral("CIVILITE"), false, 25));
  // These three fields exist only when reserved changes are permitted. Transferer tests FNewCAS
  // alone before using all three, so they have to stay declared together.
  if (reserves) {
    FNewCAS = Declarer(std::make_unique<TChampImportString>(QStringLiteral("NewCAS"), false, 80));
    FIdCnx = Declarer(std::make_unique<TChampImportString>(QStringLiteral("IdCnx"), false, 80));
    TXiPublicationSurInternet* publication = base.XiPublicationSurInternet();
    // Uses the length set in the publication table, or 8 when that table is absent or holds 0; a
    // setting of 12 gives 12.
    const uint32_t longueur = publication ? publication->LongueurMotDePasse() : 0;
    FMdp = Declarer(std::make_unique<TChampImportMotDePasse>(QStringLiteral("MDP"), false, 50,
                                                             longueur == 0 ? 8 : int32_t(longueur)));
  }
  FEmail = Declarer(std::make_unique<TChampImportString>(QStringLiteral("EMAIL"), false, 60));
  FFixe = Declarer(std::make_unique<TChampImportTelephone>(QStringLiteral("FIXE"), false, 20));
  FIndicatif = Declarer(std::make_unique<TChampImportTelephone>(QStringLiteral("Indicatif"), false, 20));
  FMobile = Declarer(std::make_unique<TChampImportTelephone>(QStringLiteral("MOBILE"), false, 20));
  FSalles = Declarer(std::make_unique<TChampImportSalles>(QStringLiteral("Salles"), false, 50));
}

void TImportLogisticien::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
}

// Gives the trimmed text, and an empty string both for a column not given and for a blank value.
// Callers can therefore treat empty as "nothing to do" without telling the two apart.
QString TImportLogisticien::Valeur(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const {
  return ChampDonne(ACorresp, AChamp) ? Trim(AChamp->Val()) : QString();
}

// A known CAS login decides at once, and the names on the line are then not compared. Otherwise
// the two names are needed, to search and then to create. A result of 0 makes ValiderTuple refuse
// the line.
uint32_t TImportLogisticien::ChercherOuCreer(const TCorrespondanceImport& ACorresp, bool& AEstCree) {
  AEstCree = false;
  TBaseXiKS& base = GetFXiBase();
  const QString cas = Valeur(ACorresp, FCAS);
  if (!cas.isEmpty())
    if (const uint32_t trouve = base.Requetes().Personnel->ChercherPersonnelParIdentifiantCAS(cas)) return trouve;
  const QString nom = Valeur(ACorresp, FNom);
  const QString prenom = Valeur(ACorresp, FPrenom);
  if (nom.isEmpty() || prenom.isEmpty()) return 0;
  TXiPersonnel& personnels = *base.XiPersonnel();
  uint32_t unique = 0;
  int32_t nombre = 0;
  for (const uint32_t n : personnels.NumerosAppariteurs()) {
    const TypePersonnel& p = personnels.Lire(n);
    // The comparison is exact, case included: "Martin" does not match "MARTIN".
    if (p.Nom != nom || p.Prenoms != prenom) continue;
    unique = n;
    ++nombre;
  }
  // Only a single namesake is taken as the member. With none, or with two or more between which
  // nothing decides, a new member is created.
  if (nombre == 1) return unique;
  uint32_t cree = 0;
  // A call that ends without error but leaves the number at 0 also counts as a failure.
  if (!AppelProtege([&] { ServicePersonnel(base)->Creer(nom, prenom, cree); }) || cree == 0) return 0;
  AEstCree = true;
  return cree;
}

// Returns true when at least one value was written. Each value is written on its own, so a refusal
// does not keep the following ones from being tried. A login held by someone else is signalled
// through AConflitCAS and not through the result.
bool TImportLogisticien::Transferer(const TCorrespondanceImport& ACorresp, uint32_t APersonnel, bool& AConflitCAS) {
  AConflitCAS = false;
  TBaseXiKS& base = GetFXiBase();
  if (!PersonnelDe(base, APersonnel)) return false;
  const Ptr<IServicePersonnel> service = ServicePersonnel(base);
  const TRequetesPersonnel& requetes = *base.Requetes().Personnel;
  TRequetesVisuPersonnel& visu = *base.RequetesVisu().Personnel;
  bool change = false;
  // 1. the civility
  if (ChampDonne(ACorresp, FCivil)) {
    bool cree = false;
    const uint32_t civilite = ChercherOuCreerCivilite(base, Valeur(ACorresp, FCivil), cree);
    if (cree) AjouterCreationEntite(QStringLiteral("Civilite"), false);
    // The service is called only for a civility that was found or made and differs from the
    // current one, so importing the same file again changes nothing here.
    if (civilite && civilite != base.XiPersonnel()->Lire(APersonnel).NumeroCivilite &&
        EcrireProtege([&] { service->ModifierCivilite(APersonnel, civilite); }))
      change = true;
  }
  // 2. the logins and the password, for an administrator or an automatic run
  if (FNewCAS) {
    // Read before any write, because it chooses the case below and is also the value to put back
    // if the change fails halfway.
    const QString casActuel = visu.GetIdentifiantCAS(APersonnel);
    const QString nouveauCAS = Valeur(ACorresp, FNewCAS);
    const QString cas = Valeur(ACorresp, FCAS);
    const auto poser = [&](const QString& ALogin) {
      // A login that already belongs to another member is left with them: the conflict is noted
      // before anything is written, and this member keeps the current login.
      const uint32_t titulaire = requetes.ChercherPersonnelParIdentifiantCAS(ALogin);
      if (titulaire && titulaire != APersonnel) {
        AConflitCAS = true;
        return;
      }
      // An existing login is first replaced by an empty one, then the new one is set. If the
      // clearing fails, nothing has changed and the attempt stops there.
      if (!casActuel.isEmpty() &&
          !EcrireProtege([&] { service->ModifierIdentifiantCAS(APersonnel, TypeLoginChiffre{}); }))
        return;
      // Only a successful write is journaled. The put-back further down uses AppelProtege, so it
      // does not touch the write counters.
      if (EcrireProtege([&] { service->ModifierIdentifiantCAS(APersonnel, LoginChiffrePersonnel(ALogin)); })) {
        JournaliserChangementReserve(QStringLiteral("Logisticien"), APersonnel, QStringLiteral("ID_CAS"));
        change = true;
      } else if (!casActuel.isEmpty()) {
        // The previous login is put back: the member is never left without one.
        AppelProtege([&] { service->ModifierIdentifiantCAS(APersonnel, LoginChiffrePersonnel(casActuel)); });
      }
    };
    // NewCAS replaces the current login when it differs. Without NewCAS, the CAS column only fills
    // a gap: a member found by name with no login receives "abc" from the line, but one who
    // already has "xyz" keeps it.
    if (!nouveauCAS.isEmpty() && !LoginsEgauxPersonnel(nouveauCAS, casActuel))
      poser(nouveauCAS);
    else if (nouveauCAS.isEmpty() && !cas.isEmpty() && casActuel.isEmpty())
      poser(cas);
    const QString login = Valeur(ACorresp, FIdCnx);
    if (!login.isEmpty() && !LoginsEgauxPersonnel(login, visu.GetLogin(APersonnel)) &&
        EcrireProtege([&] { service->ModifierIdentifiantConnexion(APersonnel, LoginChiffrePersonnel(login)); })) {
      JournaliserChangementReserve(QStringLiteral("Logisticien"), APersonnel, QStringLiteral("IDCNX"));
      change = true;
    }
    if (ChampDonne(ACorresp, FMdp)) {
      TXiAuthentifiant& logins = *base.XiAuthentifiant();
      const uint32_t ligne = requetes.GetAuthentifiantDePersonnel(APersonnel);
      // The given password is compared with the stored one, so an unchanged password causes
      // neither a write nor a journal entry. A member with no login row counts as different, and
      // the password is written.
      const bool identique =
          ligne && logins.ArticleExiste(ligne) && logins.Lire(ligne).MotDePasse.EgalAValeurEnClair(FMdp->Val());
      if (!identique) {
        TypeMotDePasseChiffre motDePasse;
        motDePasse.SetValeurEnClair(FMdp->Val());
        if (EcrireProtege([&] { service->ModifierMotDePasse(APersonnel, motDePasse, true); })) {
          JournaliserChangementReserve(QStringLiteral("Logisticien"), APersonnel, QStringLiteral("MDP"));
          change = true;
        }
      }
    }
  }
  // 3. the identity and contact details, one call per value given and different
  const TypePersonnel p = base.XiPersonnel()->Lire(APersonnel);
  // Writes one value through the service method passed as AModifier, which takes the member's
  // number and the text. An empty value is skipped, so a blank cell never erases what the base
  // holds.
  const auto ecrire = [&](const TChampImportString* AChamp, const QString& AActuel, auto AModifier) {
    const QString v = Valeur(ACorresp, AChamp);
    if (v.isEmpty() || v == AActuel) return;
    if (EcrireProtege([&] { ((*service).*AModifier)(APersonnel, v); })) change = true;
  };
  ecrire(FNom, p.Nom, &IServicePersonnel::ModifierNom);
  ecrire(FPrenom, p.Prenoms, &IServicePersonnel::ModifierPrenoms);
  ecrire(FEmail, p.Email, &IServicePersonnel::ModifierEmail);
  ecrire(FFixe, p.TelephoneFixe, &IServicePersonnel::ModifierTelephoneFixe);
  ecrire(FIndicatif, p.TelephonePortable.Indicatif, &IServicePersonnel::ModifierTelephonePortableIndicatif);
  ecrire(FMobile, p.TelephonePortable.Numero, &IServicePersonnel::ModifierTelephonePortableNumero);
  return change;
}

// Gathers the numbers of all the rooms named on the line, then associates them in one call. An
// entry with no name, or whose room can be neither found nor created, is left out. If nothing
// remains, the service is not called and the member's rooms are untouched.
void TImportLogisticien::AssocierSalles(uint32_t APersonnel) {
  TBaseXiKS& base = GetFXiBase();
  TCardinalDynArray salles;
  for (int32_t i = 0; i < FSalles->Val().size(); ++i) {
    const QString nom = FSalles->GetSalle(i);
    if (nom.isEmpty()) continue;
    bool cree = false;
    const uint32_t salle = ChercherOuCreerSalleParNom(base, nom, QString(), cree);
    if (!salle) continue;
    if (cree) AjouterCreationEntite(QStringLiteral("Salle"), false);
    const QString nomGroupe = FSalles->GetGroupe(i);
    // The group is optional, and failing to find or create it does not matter for the member: the
    // room is still added to the list.
    if (!nomGroupe.isEmpty()) {
      bool groupeCree = false;
      const uint32_t groupe = ChercherOuCreerGroupeDeSalles(base, nomGroupe, QString(), groupeCree);
      if (groupeCree) AjouterCreationEntite(QStringLiteral("GroupeSalle"), false);
      bool attachee = false;
      if (groupe) RattacherSalleAuGroupe(base, groupe, salle, attachee);
    }
    salles.push_back(salle);
  }
  if (!salles.empty()) EcrireProtege([&] { ServicePersonnel(base)->AssocierLesSalles(APersonnel, salles); });
}

// Counts the attempt before the call and the success after it, so the two counters differ by the
// number of failed writes on the line.
bool TImportLogisticien::EcrireProtege(const std::function<void()>& AAppel) {
  ++FEcrituresTentees;
  const bool fait = AppelProtege(AAppel);
  if (fait) ++FEcrituresReussies;
  return fait;
}

// Refuses a line only when no member could be found or created; from then on, refused values and
// exceptions still leave it accepted. A simulation accepts without touching the base. The counters
// restart at 0 for each line, since the test at the end concerns this line alone.
bool TImportLogisticien::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  if (FEnSimulation) return true;
  FEcrituresTentees = 0;
  FEcrituresReussies = 0;
  try {
    bool cree = false;
    const uint32_t personnel = ChercherOuCreer(ACorresp, cree);
    if (!personnel) return false;
    if (cree) AjouterCreationEntite(QStringLiteral("Logisticien"), true);
    bool conflit = false;
    const bool change = Transferer(ACorresp, personnel, conflit);
    // A member created by this line is reported as a creation only, not a second time as modified.
    if (change && !cree) AjouterModificationEntite(QStringLiteral("Logisticien"), true);
    if (conflit) {
      if (cree)
        AjouterCreationEntite(QStringLiteral("ErrIdCAS"), false);
      else
        AjouterModificationEntite(QStringLiteral("ErrIdCAS"), false);
    }
    // Comes after the modification report, so a line that changes only the rooms is not reported
    // as modified, though its write does enter the counters.
    if (ChampDonne(ACorresp, FSalles)) AssocierSalles(personnel);
  } catch (const Exception&) {
  } catch (const std::exception&) {
  }
  // With 3 writes tried and none done, the line is counted in error although it is accepted. With
  // 1 done out of 3, or none tried because nothing differed, it is not. The test stands after the
  // handlers, so it also applies to a line cut short by an exception.
  if (FEcrituresTentees > 0 && FEcrituresReussies == 0) SetNbLignesErreurs(NbLignesErreurs() + 1);
  return true;
}

}  // namespace ks
