#include "player/Player.h"

#include "campaign/CampaignGame.h"

void Player::Hurt(float damage) {
  if (isDead || CampaignGame::exited) return;
  health -= damage;
  if (health <= 0) {
    health = 0;
    Die();
  }
}

void Player::Die() {
  if (isDead) return;
  isDead = true;
  if (CampaignGame* game = CampaignGame::Instance) game->Gameover();
}
