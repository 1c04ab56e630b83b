/*
 * Applies the changes web users make to their own contact details or password, picking the target
 * service from the kind of user named in the request. Both entry methods read the JSON first, then
 * switch on GenreUtilisateur and use NumeroUtilisateur as the row number in that kind's table.
 * Service calls run through Appeler, which turns a service exception into an entry error and lets
 * refusals already in that form pass. The details path writes inside its switch; the password path
 * only collects the stored text and a deferred change there, and runs the change after checks
 * common to all kinds.
 */
#include "services/saisiesweb/HttpSaisieInfosPerso.h"

#include <exception>
#include <functional>
#include <optional>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "services/people/ServiceAuthentifiant.h"
#include "services/saisiesweb/JSONUtilitaire.h"
#include "services/saisiesweb/ParametresHttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"

namespace ks {

// Each line gives an accessor named class_RS_name, such as HttpSaisieInfosPerso_RS_ErreurEmail().
// These texts can reach the client in the reply, and the tests compare some of them literally.
KS_CHAINE_RESSOURCE(HttpSaisieInfosPerso, NoCopieUtilisateur, "Erreur no copie utilisateur")
KS_CHAINE_RESSOURCE(HttpSaisieInfosPerso, ErreurEmail, "Erreur saisie email")
KS_CHAINE_RESSOURCE(HttpSaisieInfosPerso, ErreurParent, "Erreur THttpSaisieInfosPerso.Saisie - Genre: RessourceInternetParents")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurAncien, "Erreur xml MotDePasseAncien")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurNouveau, "Erreur xml MotDePasseNouveau")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurProfesseur, "Erreur ressource professeur")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurEleve, "Erreur ressource eleve")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurAdministratif, "Erreur ressource administratif")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurPersonnel, "Erreur ressource personnel")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurParent, "Erreur ressource parent")
KS_CHAINE_RESSOURCE(HttpSaisieMotDePasse, ErreurModificationParent,
                    "Erreur THttpSaisieMotDePasse.Saisie - Genre: RessourceInternetParents")

namespace {

using RI = TypeHttpRessourceInternet;
// Longer texts are shortened, not refused: an e-mail of 1200 characters is stored with 1000. The
// limit is also passed when both passwords are read, so it applies before they are compared.
constexpr int32_t cTailleMaxTexte = 1000;

// Gives null when no users base manager is registered or when it holds no base, so callers test
// the result before using it. The result is a raw pointer and the local Ptr ends on return, so the
// caller holds nothing that keeps the base alive.
TBaseXiUTI* BaseUtilisateursDesSaisies() {
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion) return nullptr;
  return gestion->GetBaseXiUTI();
}

// Runs AAppel; a failure of the service (not a refusal of the entry) raises
// ASiEchec, critical "Erreur JSON" when none is given.
void Appeler(const std::function<void()>& AAppel, const std::function<void()>& ASiEchec = {}) {
  // The handlers only set this flag, so both exception families share one failure path, and
  // ASiEchec runs after the caught exception has been released.
  bool echec = false;
  try {
    AAppel();
  } catch (const EExceptionSaisieHttp&) {
    // This handler has to stay first: a refusal that also matched a broader handler below would
    // lose its own type and text and end as a plain failure.
    throw;
  } catch (const Exception&) {
    echec = true;
  } catch (const std::exception&) {
    echec = true;
  }
  if (!echec) return;
  // ASiEchec is expected to throw. If it returns normally, or none was given, the next line still
  // raises, so a failed call cannot pass for a success.
  if (ASiEchec) ASiEchec();
  THttpSaisie::Verifier(false);
}

// The keys of the details entry that are present.
struct TInfosPerso {
  // An optional separates an absent key from an empty or false value. With {"AutoriseEmail":false}
  // the field is set and holds false, so tests such as if (infos.AutoriseEmail) ask about presence
  // and the service is still called to switch the option off.
  std::optional<QString> Email, Indicatif, SMS;
  std::optional<bool> AutoriseSMS, AutoriseEmail;

  // The local text and boolean are reused from key to key, but copied only when the read succeeds,
  // so a value left by one key never reaches the next field.
  explicit TInfosPerso(const TJSONValeur* J) {
    QString texte;
    if (TJSONUtilitaire::GetString(J, QStringLiteral("Email"), cTailleMaxTexte, texte)) Email = texte;
    if (TJSONUtilitaire::GetString(J, QStringLiteral("IndicatifTel"), cTailleMaxTexte, texte)) Indicatif = texte;
    if (TJSONUtilitaire::GetString(J, QStringLiteral("SMS"), cTailleMaxTexte, texte)) SMS = texte;
    bool b = false;
    if (TJSONUtilitaire::GetBoolean(J, QStringLiteral("AutoriseSMS"), b)) AutoriseSMS = b;
    if (TJSONUtilitaire::GetBoolean(J, QStringLiteral("AutoriseEmail"), b)) AutoriseEmail = b;
  }
};

// Wipes a clear password when it leaves its scope.
struct TTexteClairEfface {
  QString Texte;
  // Refusals leave by exception, so the wipe sits in the destructor, which also runs on those
  // exits.
  ~TTexteClairEfface() { EffacerTexteClair(Texte); }
};

// Refusals made through here look the same to the client, with nothing to tell which check failed.
[[noreturn]] void RefuserSansTexte() { EErreurSaisieHttp::Declencher(QString()); }

}  // namespace

// Each branch uses only the keys its kind supports: "AutoriseEmail" counts for teachers alone, and
// "IndicatifTel" is ignored for administrative users. Calls run one after another, and a failing
// one throws, so those after it are not made. A kind without a branch changes nothing and raises
// nothing.
void THttpSaisieInfosPerso::Saisie(TParametresHttpSaisie& AParametres) {
  TBaseXiKS& B = *FBaseXi;
  const TInfosPerso infos(AParametres.JSONParametres());
  const uint32_t n = AParametres.NumeroUtilisateur;
  switch (AParametres.GenreUtilisateur) {
    case RI::RessourceInternetEnseignants: {
      // The teacher's number is used with two services: the e-mail goes through the resource
      // proxy, the phone and reception settings through ServiceProfesseur.
      if (infos.Email) Appeler([&] { ProxyServiceRessource(B)->ModifierEmail(n, *infos.Email); });
      if (infos.Indicatif)
        Appeler([&] { ServiceProfesseur(B)->ModifierTelephonePortableIndicatif(n, *infos.Indicatif); });
      if (infos.SMS) Appeler([&] { ServiceProfesseur(B)->ModifierTelephonePortable(n, *infos.SMS); });
      if (infos.AutoriseSMS) Appeler([&] { ServiceProfesseur(B)->ModifierReceptionSMS(n, *infos.AutoriseSMS); });
      if (infos.AutoriseEmail)
        Appeler([&] { ServiceProfesseur(B)->ModifierReceptionEMAIL(n, *infos.AutoriseEmail); });
      break;
    }
    case RI::RessourceInternetEtudiants: {
      if (infos.Email) Appeler([&] { ServiceEleve(B)->ModifierEmail(n, *infos.Email); });
      if (infos.Indicatif) Appeler([&] { ServiceEleve(B)->ModifierTelephonePortableIndicatif(n, *infos.Indicatif); });
      if (infos.SMS) Appeler([&] { ServiceEleve(B)->ModifierTelephonePortable(n, *infos.SMS); });
      if (infos.AutoriseSMS) Appeler([&] { ServiceEleve(B)->ModifierReceptionSMS(n, *infos.AutoriseSMS); });
      break;
    }
    case RI::RessourceInternetAdministratifs: {
      // Here n numbers a row of the copy table, whose existence must be checked before Lire. The
      // users base is addressed by NoOriginal; passing n to it would mix two numberings.
      Verifier(B.XiCopieUtilisateur()->ArticleExiste(n), HttpSaisieInfosPerso_RS_NoCopieUtilisateur());
      const uint32_t original = B.XiCopieUtilisateur()->Lire(n).NoOriginal;
      // Called inside Appeler, so that a missing users base, thrown here as a plain Exception,
      // becomes an entry error instead of escaping.
      const auto utilisateurs = [] {
        TBaseXiUTI* uti = BaseUtilisateursDesSaisies();
        if (!uti) throw Exception(QStringLiteral("users base"));
        return ServiceDeBase<IServiceUtilisateur>(*uti);
      };
      // A failed e-mail change raises a cancellation with its own text, while a failed phone
      // change below takes Appeler's default error.
      if (infos.Email)
        Appeler([&] { utilisateurs()->ModifierEmail(original, *infos.Email); },
                [] { EAnnulationSaisieHttp::Declencher(HttpSaisieInfosPerso_RS_ErreurEmail()); });
      if (infos.SMS) Appeler([&] { utilisateurs()->ModifierTelephonePortable(original, *infos.SMS); });
      break;
    }
    case RI::RessourceInternetPersonnel: {
      if (infos.Email) Appeler([&] { ServicePersonnel(B)->ModifierEmail(n, *infos.Email); });
      if (infos.Indicatif)
        Appeler([&] { ServicePersonnel(B)->ModifierTelephonePortableIndicatif(n, *infos.Indicatif); });
      if (infos.SMS) Appeler([&] { ServicePersonnel(B)->ModifierTelephonePortableNumero(n, *infos.SMS); });
      break;
    }
    case RI::RessourceInternetParents: {
      if (!B.XiResponsable()->ArticleExiste(n)) return;
      // The whole row is copied, altered and written back, so fields that were not sent keep the
      // values just read.
      TypeResponsable responsable = B.XiResponsable()->Lire(n);
      if (infos.Email) responsable.EMail = *infos.Email;
      if (infos.Indicatif) responsable.TelephonePortable.Indicatif = *infos.Indicatif;
      if (infos.SMS) responsable.TelephonePortable.Numero = *infos.SMS;
      if (infos.AutoriseSMS) responsable.SMSAutorise = *infos.AutoriseSMS;
      // "AutoriseEmail" is left out because nothing above applies it to a parent:
      // {"AutoriseEmail":true,"Autre":1} returns here without a write.
      if (!infos.Email && !infos.Indicatif && !infos.SMS && !infos.AutoriseSMS) return;
      Appeler([&] { ServiceResponsable(B)->Modifier(n, responsable); },
              [] { Verifier(false, HttpSaisieInfosPerso_RS_ErreurParent()); });
      break;
    }
    default: break;
  }
}

void THttpSaisieMotDePasse::Saisie(TParametresHttpSaisie& AParametres) {
  TBaseXiKS& B = *FBaseXi;
  const TJSONValeur* J = AParametres.JSONParametres();
  TTexteClairEfface ancien, nouveauClair;
  // Only the presence of the two texts is required here; a blank new password gets through and is
  // stopped by the length check further down.
  Verifier(TJSONUtilitaire::GetString(J, QStringLiteral("MotDePasseAncien"), cTailleMaxTexte, ancien.Texte),
           HttpSaisieMotDePasse_RS_ErreurAncien());
  Verifier(TJSONUtilitaire::GetString(J, QStringLiteral("MotDePasseNouveau"), cTailleMaxTexte, nouveauClair.Texte),
           HttpSaisieMotDePasse_RS_ErreurNouveau());
  TypeMotDePasseChiffre nouveau;
  // The new password passes through this type, and "  Nouveau-456 " ends up stored as
  // "Nouveau-456". The old one does not take this path.
  nouveau.SetValeurEnClair(nouveauClair.Texte);

  // The stored password of the user and the change, by his kind.
  TTexteClairEfface stocke;
  // Filled by the switch and run only at the end, so no branch can write before the common checks.
  // The lambdas capture by reference, which holds because B, n and nouveau outlive the call.
  std::function<void()> changer;
  const uint32_t n = AParametres.NumeroUtilisateur;
  switch (AParametres.GenreUtilisateur) {
    case RI::RessourceInternetEnseignants:
      // The existence test comes first so that Lire is not reached for an absent row; the row must
      // also be of the Professeur kind.
      Verifier(B.XiRessource()->ArticleExiste(n) && B.XiRessource()->Lire(n).Genre == TypeGenreRessource::Professeur,
               HttpSaisieMotDePasse_RS_ErreurProfesseur());
      stocke.Texte = B.Requetes().Professeurs->GetMotDePasse(n);
      changer = [&] { ProxyServiceRessource(B)->ModifierMotDePasse(n, nouveau, true); };
      break;
    case RI::RessourceInternetEtudiants:
      Verifier(B.XiEleve()->ArticleExiste(n), HttpSaisieMotDePasse_RS_ErreurEleve());
      stocke.Texte = B.Requetes().Eleves->GetMotDePasse(n);
      changer = [&] { ServiceEleve(B)->ModifierMotDePasse(n, nouveau, true); };
      break;
    case RI::RessourceInternetAdministratifs: {
      TBaseXiUTI* uti = BaseUtilisateursDesSaisies();
      const bool copie = B.XiCopieUtilisateur()->ArticleExiste(n);
      const uint32_t original = copie ? B.XiCopieUtilisateur()->Lire(n).NoOriginal : 0;
      // The order matters: uti is tested before it is dereferenced, and original is 0 when there
      // is no copy.
      Verifier(copie && uti && original != 0 && uti->Utilisateurs()->ArticleExiste(original),
               HttpSaisieMotDePasse_RS_ErreurAdministratif());
      const TypeUtilisateur& utilisateur = uti->Utilisateurs()->Lire(original);
      stocke.Texte = utilisateur.MotDePasse.GetValeurEnClair();
      // A password the user may not change is refused like a wrong one.
      if (!utilisateur.MDPModifiable) RefuserSansTexte();
      // uti and original are captured by value because they belong to this block and are gone when
      // changer runs after the switch.
      changer = [&, uti, original] { ServiceDeBase<IServiceUtilisateur>(*uti)->ModifierMotDePasse(original, nouveau); };
      break;
    }
    case RI::RessourceInternetPersonnel:
      Verifier(B.XiPersonnel()->ArticleExiste(n), HttpSaisieMotDePasse_RS_ErreurPersonnel());
      stocke.Texte = B.Requetes().Personnel->GetMotDePasse(n);
      changer = [&] { ServicePersonnel(B)->ModifierMotDePasse(n, nouveau, true); };
      break;
    case RI::RessourceInternetParents:
      Verifier(B.XiResponsable()->ArticleExiste(n), HttpSaisieMotDePasse_RS_ErreurParent());
      stocke.Texte = B.Requetes().Responsable->GetMotDePasse(n);
      changer = [&] {
        // This inner Appeler sees a service failure first and raises the parents' own message; the
        // outer one at the end of the method keeps it only if it is an EExceptionSaisieHttp.
        Appeler([&] { ServiceResponsable(B)->ModifierMotDePasse(n, nouveau, true); },
                [] { Verifier(false, HttpSaisieMotDePasse_RS_ErreurModificationParent()); });
      };
      break;
    // Returning here also ensures that changer is set whenever the code below calls it.
    default: return;
  }

  // The old password exactly as stored, case included; the new one (trimmed)
  // at least of the publication's length.
  TXiPublicationSurInternet* publication = B.XiPublicationSurInternet();
  // Without a publication table 0 is passed, which gives the default minimum. With 12 configured,
  // "Encore-4567" (11 characters) is refused and "Encore-45678" (12) is accepted.
  const uint32_t longueur = LongueurMinimaleMotDePasse(publication ? publication->LongueurMotDePasse() : 0);
  // Read back from nouveau so that the length is measured on the value handed to the services, not
  // on the raw input: three spaces count as 0.
  TTexteClairEfface nouveauRogne{nouveau.GetValeurEnClair()};
  if (ancien.Texte != stocke.Texte || uint32_t(nouveauRogne.Texte.size()) < longueur) RefuserSansTexte();
  Appeler(changer, [] { RefuserSansTexte(); });
}

KS_CLASSE_DEFINIE(THttpSaisieInfosPerso)
KS_CLASSE_DEFINIE(THttpSaisieMotDePasse)

}  // namespace ks
