-- Accounts, one session per account, and the latest value of each statistic per account.
-- Times are seconds since 1970 in UTC, as the servers count them.
CREATE TABLE players (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    device_id TEXT NOT NULL UNIQUE,
    title_id TEXT NOT NULL,
    device_model TEXT NOT NULL,
    os TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    last_login_at BIGINT NOT NULL
);

-- Only a digest of each session token is kept.
CREATE TABLE sessions (
    player_id BIGINT PRIMARY KEY REFERENCES players (id) ON DELETE CASCADE,
    token_digest TEXT NOT NULL UNIQUE,
    created_at BIGINT NOT NULL
);

CREATE TABLE statistics (
    player_id BIGINT NOT NULL REFERENCES players (id) ON DELETE CASCADE,
    name TEXT COLLATE "C" NOT NULL,
    value BIGINT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (player_id, name)
);
