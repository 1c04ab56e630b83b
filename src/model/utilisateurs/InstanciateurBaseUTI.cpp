/*
 * Builds a users base as a pair, the in-memory base and the net base that serves it, and supplies
 * its file object and built-in rows. Instancier creates both halves and attaches three managers,
 * which look for each built-in row by its key, create it when allowed, and record its number on
 * the table concerned. The file class restricts access to the file at each replacement, and the
 * lock handler turns a final refusal into an exception with a readable text.
 * TrouverArticlesInitiauxRecus makes the matching search in received content, without creating
 * anything.
 */
#include "model/utilisateurs/InstanciateurBaseUTI.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

#include "core/application/ApplicationCommune.h"
#include "core/application/InformationApplication.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/text/RoutinesTexte.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks {

// The first four texts each hold one %s for a file name. The last five become the names of created
// rows, and Groupe also searches by name for kinds other than 0, so changing "Modification" or
// "Consultation" changes which rows it finds.
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, FichierEnLectureSeule, "Le fichier %s est en lecture seule.")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, FichierEnCoursDUtilisation, "Le fichier %s est en cours d'utilisation.")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, PasDeDroitDEcriture,
                    "Vous ne possédez pas les droits permettant d'écrire le fichier %s")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, ProtectionImpossible,
                    "Le fichier %s n'a pas pu être réservé à son propriétaire.")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, Superviseur, "Superviseur")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, Invite, "Invité")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, Administration, "Administration")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, Modification, "Modification")
KS_CHAINE_RESSOURCE(InstanciateurBaseUTI, Consultation, "Consultation")

namespace instanciateurbaseuti {

// Keys of the built-in rows: stored values, not texts shown.
const QString NomMonoServeur = QStringLiteral("MonoServeur");
// These logins serve both to find the rows and to create them. With another value, the rows of
// existing bases would no longer be found and a second pair would be created beside them.
const QString LoginSuperviseur = QStringLiteral("SPR");
const QString LoginInvite = QStringLiteral("INV");

}  // namespace instanciateurbaseuti

// ---------------------------------------------------------------------------

TNetFichierParametresUtilisateurs::TNetFichierParametresUtilisateurs(TNetBase* ANetBase)
    : TFichierNetBase(ANetBase, nullptr, QStringLiteral(".profils")) {}

std::unique_ptr<TFileStream> TNetFichierParametresUtilisateurs::CreerFichierRemplacement(const QString& ANom,
                                                                                        TypeModeOuvertureFichier AMode) {
  std::unique_ptr<TFileStream> flux = TFichierNetBase::CreerFichierRemplacement(ANom, AMode);
  // The mode is set through the open descriptor, before the caller receives the stream, so what
  // the caller writes is already restricted. On failure the exception destroys the stream and no
  // replacement is handed over.
  if (::fchmod(flux->Handle(), S_IRUSR | S_IWUSR) != 0)
    throw EFCreateError(Format(InstanciateurBaseUTI_RS_ProtectionImpossible(), ANom), errno);
  // The rename gives the new file the bits of the one it replaces.
  const QByteArray cible = QFile::encodeName(GetNomFichier());
  // A stat that fails, as on a first save with no file yet, skips this step. Otherwise the group
  // and other bits decide: 0644 masked with 0077 leaves 0044, so the file is set to 0600, while
  // 0600 leaves 0 and is not touched.
  struct stat etat {};
  if (::stat(cible.constData(), &etat) == 0 && (etat.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
      ::chmod(cible.constData(), S_IRUSR | S_IWUSR) != 0)
    throw EFCreateError(Format(InstanciateurBaseUTI_RS_ProtectionImpossible(), GetNomFichier()), errno);
  return flux;
}

void TGestionnaireResultatVerrouillageFichierUTI::ModeEchoue(TNetBase*, TypeModeOuvertureFichier, IFichierNetBase* AFichier,
                                                             bool ASuivant, TypeModeOuvertureFichier) {
  // The caller still has another mode to try, so this failure is not final and must not raise.
  if (ASuivant) return;
  const QString chemin = AFichier ? AFichier->GetNomFichier() : QString();
  const QFileInfo info(chemin);
  const QString nom = info.fileName();
  QString message;
  // Read-only: no write permission at all (whoever the program runs as).
  const bool lectureSeule = (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup |
                                                   QFile::WriteOther)) == 0;
  // Existence is tested before lectureSeule is used, because a missing file reports no permissions
  // and would otherwise pass for read-only. For an existing file, 0444 has no write bit and gives
  // the read-only text, while 0644 gives the text about a file in use.
  if (TFile::Exists(chemin))
    message = Format(lectureSeule ? InstanciateurBaseUTI_RS_FichierEnLectureSeule()
                                  : InstanciateurBaseUTI_RS_FichierEnCoursDUtilisation(),
                     nom);
  else
    message = Format(InstanciateurBaseUTI_RS_PasDeDroitDEcriture(), nom);
  throw EExceptionVerrouillageFichier(Nouveau<TErreur>(message).get());
}

// --- initial records ---------------------------------------------------------------

uint32_t TGestionnaireArticlesInitiauxUTI::ServeurDonnees(const QString& ANomSysteme, bool ARechercheSeule) {
  TXiServeurDonnees* table = FBase->ServeursDonnees();
  uint32_t numero = table->ChercherParNomSysteme(ANomSysteme);
  // Searching first makes the call repeatable: a second call returns the row made by the first. In
  // look-up mode 0 means absent; otherwise it means the creation was refused.
  if (numero != 0 || ARechercheSeule) return numero;
  try {
    TypeServeurDonnees serveur{};
    serveur.NomSysteme = ANomSysteme;
    numero = table->CreerArticle(serveur);
  } catch (const Exception&) {
    // A creation refused leaves the base without that row; nothing more.
    numero = 0;
  }
  return numero;
}

void TGestionnaireServeursDonneesInitiauxMonoServeur::CreerArticlesInitiaux(bool AFlag) {
  // The result is recorded even when it is 0, so a look-up that finds nothing clears any earlier
  // number.
  Base()->ServeursDonnees()->NumeroMonoServeur = ServeurDonnees(instanciateurbaseuti::NomMonoServeur, AFlag);
}

uint32_t TGestionnaireUtilisateursInitiaux::Utilisateur(const QString& ALogin, const QString& ANom, uint8_t AGenre,
                                                        const TypeMotDePasseChiffre& AMotDePasse, bool ARechercheSeule) {
  TXiUtilisateur* table = Base()->Utilisateurs();
  uint32_t numero = table->ChercherParLogin(ALogin);
  // An existing row is returned as it stands: name, kind and password from the arguments are
  // ignored, so the password from the settings does not replace the one a supervisor already has.
  if (numero != 0 || ARechercheSeule) return numero;
  try {
    TypeUtilisateur utilisateur{};
    utilisateur.GenreUtilisateur = AGenre;
    utilisateur.Nom = ANom;
    // Enciphering the login stays inside the try, so that an Exception raised here ends like a
    // refused creation, with 0 and no row.
    utilisateur.LoginUtilisateur.SetValeurEnClair(ALogin);
    utilisateur.MotDePasse = AMotDePasse;
    numero = table->CreerArticle(utilisateur);
  } catch (const Exception&) {
    numero = 0;
  }
  return numero;
}

void TGestionnaireUtilisateursInitiaux::CreerArticlesInitiaux(bool AFlag) {
  using namespace instanciateurbaseuti;
  TXiUtilisateur* table = Base()->Utilisateurs();
  // The supervisor never gets an empty or known password: the settings' one or none.
  table->NumeroSuperviseur = Utilisateur(LoginSuperviseur, InstanciateurBaseUTI_RS_Superviseur(),
                                         GenreUtilisateurSuperUtilisateur, FMotDePasseSuperviseur, AFlag);
  // The guest is created with a default-constructed password, whatever the supervisor receives.
  table->NumeroInvite = Utilisateur(LoginInvite, InstanciateurBaseUTI_RS_Invite(), GenreUtilisateurInvite, {}, AFlag);
}

TByteDynArray TGestionnaireGroupesUtilisateursInitiaux::DroitsDuGenre(uint8_t AAutorisations) {
  // An administration profile made with a new base holds every right; the
  // others the default rights of their kind.
  return DroitsEnTableauOctets(AAutorisations == GA_Admin ? TousLesDroits() : DroitsParDefautDuGenre(AAutorisations));
}

uint32_t TGestionnaireGroupesUtilisateursInitiaux::Groupe(const QString& ANom, uint8_t AAutorisations,
                                                          bool ARechercheSeule) {
  TXiGroupeUtilisateurs* table = Base()->Groupes();
  // Kind 0 is searched by kind alone, so an administration group renamed "Direction" is still
  // found and no second one is created. Other kinds are searched by name alone: a group called
  // "Modification" is returned whatever its kind.
  uint32_t numero = AAutorisations == 0 ? table->ChercherParAutorisations(0) : table->ChercherParNom(ANom);
  if (numero != 0 || ARechercheSeule) return numero;
  try {
    TypeGroupeUtilisateurs groupe{};
    groupe.Nom = ANom;
    groupe.Autorisations = AAutorisations;
    groupe.Droits = DroitsDuGenre(AAutorisations);
    // The planning's own clients; the school-life clients too for the
    // administration, which has no rights of theirs.
    groupe.ConnexionAutorisee[0] = true;
    groupe.ConnexionAutorisee[1] = AAutorisations == GA_Admin;
    numero = table->CreerArticle(groupe);
  } catch (const Exception&) {
    numero = 0;
  }
  return numero;
}

void TGestionnaireGroupesUtilisateursInitiaux::CreerArticlesInitiaux(bool AFlag) {
  Base()->Groupes()->NumeroAdministration = Groupe(InstanciateurBaseUTI_RS_Administration(), 0, AFlag);
}

void TGestionnaireGroupesUtilisateursInitiauxKS::ApresArticlesInitiaux(int32_t ANombreAvant) {
  // The count must be the one taken before the initial rows were made, since "Administration" may
  // already have been added by now. With 0 both groups are created; with 1 or more nothing is, so
  // a group deleted from an existing base does not come back. Their numbers are not recorded.
  if (ANombreAvant != 0) return;
  Groupe(InstanciateurBaseUTI_RS_Modification(), 1, false);
  Groupe(InstanciateurBaseUTI_RS_Consultation(), 3, false);
}

void TrouverArticlesInitiauxRecus(TContenuRecuUTI& AContenu) {
  using namespace instanciateurbaseuti;
  // A place of 0 means that no user has that login, and it gives Ident 0 without indexing the
  // content.
  const auto ident = [&](uint32_t APlace) { return APlace == 0 ? 0 : AContenu.Utilisateur(APlace).Ident; };
  // Each Ident is reset before its search, so content lacking the row ends with 0 and not with a
  // value left from before.
  AContenu.IdentMonoServeur = 0;
  for (const TypeServeurDonnees& s : AContenu.ServeursDonnees)
    if (s.NomSysteme == NomMonoServeur) {
      AContenu.IdentMonoServeur = s.Ident;
      break;
    }
  AContenu.IdentAdministration = 0;
  for (const TypeGroupeUtilisateurs& g : AContenu.Groupes)
    if (g.Autorisations == 0) {
      AContenu.IdentAdministration = g.Ident;
      break;
    }
  // These are Idents from the received content, not article numbers as the managers record.
  AContenu.IdentSuperviseur = ident(AContenu.PlaceUtilisateurParLogin(LoginSuperviseur));
  AContenu.IdentInvite = ident(AContenu.PlaceUtilisateurParLogin(LoginInvite));
}

// --- factories -------------------------------------------------------------------------

Ptr<IListeNetFormatterClass> TInstanciateurBaseUTI::CreerListeNetFormatterClass() {
  return Nouveau<TListeNetFormatterClassBaseUtilisateurs>();
}

Ptr<IFichierNetBase> TInstanciateurBaseUTI::CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) {
  return Nouveau<TNetFichierParametresUtilisateurs>(ANetBase);
}

Ptr<IInterlocuteur> TInstanciateurBaseUTIClient::GetInterlocuteurPublication() { return nullptr; }

void TInstanciateurBaseUTIKSClient::Instancier(int32_t AOption, std::unique_ptr<TBaseXi>& ABaseXi,
                                               Detenu<TNetBase>& ANetBase) {
  // The in-memory base is made first because the net base and the managers receive its raw
  // pointer. Being declared first, it is also destroyed last if a later step throws.
  std::unique_ptr<TBaseXiUTI> baseXi = NouvelleBaseXi<TBaseXiUTI>(AOption, Option());
  Detenu<TNetBaseUTI> netBase = NouveauDetenu<TNetBaseUTI>(AOption, FGestionnaireApplication, this, 0u, baseXi.get());
  netBase->DefinirProduitsAcceptes(uint8_t(TypeProduitQuarnSolvane::PQS_KS), 0);
  netBase->RecreerNetDonnees();
  // This pointer stays valid after the move below, which transfers ownership without moving the
  // object. The managers do not own it, so the in-memory base must exist whenever they are used.
  TBaseXiUTI* base = baseXi.get();
  netBase->DefinirGestionnairesInitiaux(Nouveau<TGestionnaireServeursDonneesInitiauxMonoServeur>(base).get(),
                                        Nouveau<TGestionnaireUtilisateursInitiaux>(base, FMotDePasseSuperviseur).get(),
                                        Nouveau<TGestionnaireGroupesUtilisateursInitiauxKS>(base).get());
  // The maker is called once per new base, so each base gets a list of its own; without a maker
  // the base is given none.
  if (FFabriqueProxiesDistants) netBase->SetProxiesDistants(FFabriqueProxiesDistants());
  // The caller's variables are assigned only when everything above has succeeded, so an exception
  // leaves them as they were.
  ABaseXi = std::move(baseXi);
  ANetBase = std::move(netBase);
}

KS_CLASSE_DEFINIE(TNetFichierParametresUtilisateurs)
KS_CLASSE_DEFINIE(TGestionnaireResultatVerrouillageFichierUTI)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxUTI)
KS_CLASSE_DEFINIE(TGestionnaireServeursDonneesInitiauxMonoServeur)
KS_CLASSE_DEFINIE(TGestionnaireUtilisateursInitiaux)
KS_CLASSE_DEFINIE(TGestionnaireGroupesUtilisateursInitiaux)
KS_CLASSE_DEFINIE(TGestionnaireGroupesUtilisateursInitiauxKS)
KS_CLASSE_DEFINIE(TInstanciateurBaseUTI)
KS_CLASSE_DEFINIE(TInstanciateurBaseUTIClient)
KS_CLASSE_DEFINIE(TInstanciateurBaseUTIKSClient)

}  // namespace ks
