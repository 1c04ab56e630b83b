#include "messaging/EnvoiCourriersHtml.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <algorithm>

#include "core/application/Progression.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "network/transport/UtilitairesReseau.h"

namespace ks {

KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, Reentrance, "Erreur interne (réentrance)")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, AucunCourrier, "Il n'y a aucun courrier électronique à envoyer.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, AucunEnvoye, "Aucun courrier électronique n'a été envoyé")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, UnEnvoye, "Le courrier électronique a été envoyé avec succès.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, TousEnvoyes, "Les %d courriers électroniques ont été envoyés avec succès.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, UnSurNEnvoye, "Un courrier électronique sur %d a été envoyé avec succès.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, PSurNEnvoyes,
                    "%0:d courriers électroniques sur %1:d ont été envoyés avec succès.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, UnSurNEchec, "Un courrier électronique sur %d n'a pas pu être envoyé.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, PSurNEchecs,
                    "%0:d courriers électroniques sur %1:d n'ont pas pu être envoyés.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, UnEchec, "Le courrier électronique n'a pas pu être envoyé.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, TousEchecs, "Aucun courrier électronique sur %d n'a pu être envoyé.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, UnDestinataire, "Le destinataire concerné est %s.")
KS_CHAINE_RESSOURCE(EnvoiCourriersHtml, Destinataires, "Les destinataires concernés sont :")

// ---------------------------------------------------------------------------

QString TResultatEnvoiCourriersHtml::GetMessage() {
  const int32_t n = FNombreEnvois + FNombreEchecs;
  if (n == 0) return EnvoiCourriersHtml_RS_AucunEnvoye();
  if (FNombreEchecs == 0)
    return n == 1 ? EnvoiCourriersHtml_RS_UnEnvoye() : Format(EnvoiCourriersHtml_RS_TousEnvoyes(), n);
  QString message;
  if (FNombreEnvois > 0) {
    message = FNombreEnvois == 1 ? Format(EnvoiCourriersHtml_RS_UnSurNEnvoye(), n)
                                 : Format(EnvoiCourriersHtml_RS_PSurNEnvoyes(), FNombreEnvois, n);
    message += QStringLiteral("\r\n") + (FNombreEchecs == 1 ? Format(EnvoiCourriersHtml_RS_UnSurNEchec(), n)
                                                            : Format(EnvoiCourriersHtml_RS_PSurNEchecs(), FNombreEchecs, n));
  } else {
    message = n == 1 ? EnvoiCourriersHtml_RS_UnEchec() : Format(EnvoiCourriersHtml_RS_TousEchecs(), n);
  }
  message += QStringLiteral("\r\n");
  if (FDestinatairesEnEchec.size() == 1) {
    message += Format(EnvoiCourriersHtml_RS_UnDestinataire(), FDestinatairesEnEchec.first());
  } else {
    message += EnvoiCourriersHtml_RS_Destinataires();
    for (const QString& adresse : FDestinatairesEnEchec) message += QStringLiteral("\r\n\t") + adresse;
  }
  return message;
}

void TResultatEnvoiCourriersHtml::NoterEchec(const QStringList& ADestinataires, const QString& AMessage) {
  ++FNombreEchecs;
  AjouterResultat(Nouveau<TErreur>(AMessage).get());
  FDestinatairesEnEchec += ADestinataires;
  QCollator collateur(QLocale(QLocale::French, QLocale::France));
  collateur.setCaseSensitivity(Qt::CaseSensitive);
  std::sort(FDestinatairesEnEchec.begin(), FDestinatairesEnEchec.end(), collateur);
  FDestinatairesEnEchec.erase(std::unique(FDestinatairesEnEchec.begin(), FDestinatairesEnEchec.end()),
                              FDestinatairesEnEchec.end());
}

TResultatEnvoiCourriersHtml* TResultatEnvoiCourriersHtml::Detail(IResultat* AResultat) {
  if (!AResultat) return nullptr;
  if (auto* detail = dynamic_cast<TResultatEnvoiCourriersHtml*>(AResultat)) return detail;
  for (const Ptr<IResultat>& enfant : AResultat->GetResultats())
    if (auto* detail = dynamic_cast<TResultatEnvoiCourriersHtml*>(enfant.get())) return detail;
  return nullptr;
}

// ---------------------------------------------------------------------------

TEnvoiCourriersHtml::TEnvoiCourriersHtml(const QString& ANomGeneriqueProduit, const QString& ANomProduitEtVersion)
    : FPartieVariable(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))),
      FNomMailer(ANomProduitEtVersion) {
  QString machine;
  try {
    machine = GetNomCompletMachine();
  } catch (const Exception&) {
  }
  if (machine.isEmpty()) machine = QStringLiteral("localhost");
  QString generique = ANomGeneriqueProduit;
  generique.replace(QLatin1Char(' '), QLatin1Char('_'));
  FSuffixeMessageId = QLatin1Char('.') + generique + QLatin1Char('@') + machine;
}

TEnvoiCourriersHtml::~TEnvoiCourriersHtml() = default;

QString TEnvoiCourriersHtml::ProchainSeparateur() const {
  return QStringLiteral("NouvelleSection") + FPartieVariable + QString::number(FCourriers.size());
}

void TEnvoiCourriersHtml::Ajouter(std::unique_ptr<TCourrierHtml> ACourrier) {
  ACourrier->SetNomMailer(FNomMailer);
  ACourrier->SetIdentifiant(FPartieVariable + QString::number(FCourriers.size()) + FSuffixeMessageId);
  FCourriers.push_back(std::move(ACourrier));
}

void TEnvoiCourriersHtml::SetProgression(IProgression* AProgression) { FProgression = AProgression; }

int TEnvoiCourriersHtml::Reprendre(TResultatEnvoiCourriersHtml& AResultat, bool AAvecIncertains) {
  int pris = 0;
  auto& retenus = AResultat.FRetenus;
  for (auto it = retenus.begin(); it != retenus.end();) {
    if (it->Issue == TResultatEnvoiCourriersHtml::TypeIssue::ieIncertain && !AAvecIncertains) {
      ++it;
      continue;
    }
    FCourriers.push_back(std::move(it->Courrier));
    it = retenus.erase(it);
    ++pris;
  }
  return pris;
}

Ptr<IResultat> TEnvoiCourriersHtml::EnvoyerTout(const TypeParametresSmtp& AParametres,
                                                IAttenteRetourAsynchrone* AAttente, TCustomTraceur* ATraceur) {
  using TypeIssue = TResultatEnvoiCourriersHtml::TypeIssue;
  if (FClientSmtp) throw Exception(EnvoiCourriersHtml_RS_Reentrance());
  // The list is emptied whatever happens; the mails not delivered go to the result.
  std::vector<std::unique_ptr<TCourrierHtml>> courriers = std::move(FCourriers);
  FCourriers.clear();
  if (courriers.empty()) return Nouveau<TErreur>(EnvoiCourriersHtml_RS_AucunCourrier());
  const Ptr<TResultatEnvoiCourriersHtml> detailPorte = Nouveau<TResultatEnvoiCourriersHtml>();
  TResultatEnvoiCourriersHtml* detail = detailPorte.get();
  Ptr<IResultat> resultat = detailPorte;
  size_t suivant = 0;
  auto retenir = [&](size_t AIndice, TypeIssue AIssue, const QString& AMessage) {
    detail->FIssues.push_back({courriers[AIndice]->Identifiant(), AIssue, AMessage});
    detail->FRetenus.push_back({std::move(courriers[AIndice]), AIssue});
  };
  try {
    const QString date = TCourrierHtml::GetDateRfc822();
    for (const auto& courrier : courriers) courrier->Finaliser(date);
    TClientSmtp client(AParametres, ATraceur, AAttente);
    FClientSmtp = &client;
    struct TFin {
      TClientSmtp*& Client;
      ~TFin() { Client = nullptr; }
    } fin{FClientSmtp};
    client.DebutSessionSmtp();
    if (FProgression) FProgression->SetValeurMax(uint32_t(courriers.size() - 1));
    for (; suivant < courriers.size(); ++suivant) {
      TCourrierHtml& courrier = *courriers[suivant];
      const QStringList destinataires = courrier.AdressesDestinataires();
      bool echecDeSession = false;
      try {
        const QByteArray texte = courrier.EntetesEtContenu(AParametres).toLatin1();
        try {
          client.Envoyer(texte, destinataires);
        } catch (const Exception& e) {
          echecDeSession = client.GetEchecDeSession();
          detail->NoterEchec(destinataires, e.Message());
          retenir(suivant, client.GetIssueDernierEnvoi(), e.Message());
          if (echecDeSession) {
            ++suivant;
            throw;
          }
          if (FProgression) FProgression->Progresser(1);
          continue;
        }
        ++detail->FNombreEnvois;
        detail->FIssues.push_back({courrier.Identifiant(), TypeIssue::ieEnvoye, QString()});
        if (AParametres.ConserverUneCopie) {
          try {
            courrier.CreerCopieDeSauvegarde(AParametres.AdresseDesCopies);
            client.Envoyer(courrier.EntetesEtContenu(AParametres).toLatin1(), courrier.AdressesDestinataires());
          } catch (const Exception&) {
            // The copy never makes the mail fail; a session it lost is
            // opened again by the next mail.
          }
        }
      } catch (const Exception& e) {
        if (echecDeSession) throw;
        // The mail's own fault, met in writing it: nothing of it was sent.
        detail->NoterEchec(destinataires, e.Message());
        retenir(suivant, TypeIssue::ieNonEnvoye, e.Message());
      }
      if (FProgression) FProgression->Progresser(1);
    }
    client.FinSessionSmtp();
  } catch (const Exception& e) {
    // The session failed: the rest is not sent.
    for (; suivant < courriers.size(); ++suivant) retenir(suivant, TypeIssue::ieNonEnvoye, e.Message());
    Ptr<IResultat> erreur = Nouveau<TErreur>(e.Message());
    erreur->AjouterResultat(resultat.get());
    return erreur;
  }
  return resultat;
}

KS_CLASSE_DEFINIE(TResultatEnvoiCourriersHtml)
KS_CLASSE_DEFINIE(TEnvoiCourriersHtml)

}  // namespace ks
